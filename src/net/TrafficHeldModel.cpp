#include "TrafficHeldModel.h"

#include "TrafficPrecedence.h"

#include <QTimer>

namespace {
using Kind = PagedGridModel::ColumnKind;

QVector<PagedGridModel::Column> trafficColumns() {
    return {
        {QStringLiteral("From Callsign"), QStringLiteral("callsignfrom"), Kind::Text, true, true},
        {QStringLiteral("#"), QStringLiteral("traffic#")},
        {QStringLiteral("Precedence"), QStringLiteral("priority#"), Kind::Text, false},
        {QStringLiteral("Destination"), QStringLiteral("goingto")},
        {QStringLiteral("Passed To"), QStringLiteral("passedto"), Kind::Text, true, true},
        {QStringLiteral("Passed"), QStringLiteral("passed"), Kind::YesNo},
    };
}
} // namespace

TrafficHeldModel::TrafficHeldModel(QObject* parent) : PagedGridModel(trafficColumns(), parent) {
}

void TrafficHeldModel::setDatabase(Database database) {
    // The view's first column is the key of the table behind it.
    if (Result<> shown =
            setSource({std::move(database), QStringLiteral("query1"), QStringLiteral("ID")});
        !shown.ok()) {
        emit failed(shown.errorMessage());
    }
}

void TrafficHeldModel::refresh() {
    if (Result<> read = PagedGridModel::refresh(); !read.ok()) {
        emit failed(read.errorMessage());
    }
}

QVariant TrafficHeldModel::shownText(int column, const QVariant& stored, int role) const {
    if (column == Precedence && role == Qt::DisplayRole) {
        return TrafficPrecedence::displayOfRank(stored.toString());
    }
    return stored.toString();
}

void TrafficHeldModel::afterWrite(int, int column, const QVariant&) {
    if (column == Destination || column == Passed) {
        // Read again once the view has finished committing the edit.
        QTimer::singleShot(0, this, &TrafficHeldModel::refresh);
    }
}
