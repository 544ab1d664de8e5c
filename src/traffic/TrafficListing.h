#pragma once

#include <QList>
#include <QString>

// What the two traffic lists show: the view each starts from, its columns and the saved views
// that sort each column ("qry:new:" or "qry:old:", the key, ":ascending" or ":descending").
class TrafficListing {
public:
    enum class Kind { Unsent, Sent };
    struct Column {
        QString caption;
        QString field;
        QString sortKey;
    };

    explicit TrafficListing(Kind kind) : m_kind(kind) {}

    Kind kind() const { return m_kind; }
    QString baseView() const; // "notsent" or "old traffic"
    const QList<Column>& columns() const;
    // The saved view that orders by this column; empty for a column the list does not have.
    QString sortedView(int column, bool ascending) const;

private:
    Kind m_kind;
};
