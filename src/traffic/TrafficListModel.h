#pragma once

#include "TrafficListing.h"
#include "shell/Database.h"
#include "shell/Result.h"

#include <QSqlQueryModel>

// The rows of one traffic list, read from a saved view of Traffic.mdb in the view's own order,
// with the list's columns and each row's messageid beside them. UI thread only.
class TrafficListModel : public QSqlQueryModel {
    Q_OBJECT
public:
    explicit TrafficListModel(TrafficListing listing, QObject* parent = nullptr);

    Result<> open(const QString& databasePath);
    // Reads the rows of this view (one of the database's, by name); the rows shown stay as they
    // were when it fails.
    Result<> showView(const QString& view);
    // Reads the current view again.
    Result<> requery();
    QString currentView() const { return m_view; }
    const TrafficListing& listing() const { return m_listing; }

    qint32 messageId(int row) const;
    // Every row's text, column by column, as the grid shows it.
    QList<QStringList> rowTexts();

    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;

private:
    TrafficListing m_listing;
    Database m_database;
    QString m_view;
};
