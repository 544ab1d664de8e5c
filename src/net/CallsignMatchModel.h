#pragma once

#include <QAbstractListModel>
#include <QStringList>
#include <functional>

// The match list of the call sign box: every master call sign containing the typed text,
// sorted. Only a page is read per keystroke; scrolling on reads further pages, so the whole
// list stays reachable without building hundreds of thousands of rows for one letter.
// UI thread only.
class CallsignMatchModel : public QAbstractListModel {
    Q_OBJECT

public:
    // Answers at most `limit` call signs containing the text, sorted.
    using Finder = std::function<QStringList(const QString& text, int limit)>;

    static constexpr int pageSize = 200;

    explicit CallsignMatchModel(QObject* parent = nullptr);

    void setFinder(Finder finder);
    // Shows the call signs containing the text; empty text shows none.
    void setText(const QString& text);
    const QStringList& loaded() const { return m_callsigns; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    Finder m_finder;
    QString m_text;
    QStringList m_callsigns;
    bool m_complete = true;
};
