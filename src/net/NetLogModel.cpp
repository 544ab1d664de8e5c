#include "NetLogModel.h"

#include <QVector>

namespace {
using Kind = PagedGridModel::ColumnKind;

const QVector<PagedGridModel::Column>& logColumns() {
    static const QVector<PagedGridModel::Column> columns{
        {QStringLiteral("CALLSIGN"), QStringLiteral("callsign"), Kind::Text, true, true},
        {QStringLiteral("NAME"), QStringLiteral("name")},
        {QStringLiteral("LOCATION"), QStringLiteral("location")},
        {QStringLiteral("ST/PR"), QStringLiteral("state")},
        {QStringLiteral("PORT"), QStringLiteral("qrp"), Kind::YesNo},
        {QStringLiteral("MOBL"), QStringLiteral("mobile"), Kind::YesNo},
        {QStringLiteral("FIXED"), QStringLiteral("mm"), Kind::YesNo},
        {QStringLiteral("LOG TIME"), QStringLiteral("logtime")},
        {QStringLiteral("EM"), QStringLiteral("emergency"), Kind::YesNo},
        {QStringLiteral("PR"), QStringLiteral("priority"), Kind::YesNo},
        {QStringLiteral("WE"), QStringLiteral("welfare"), Kind::YesNo},
        {QStringLiteral("RO"), QStringLiteral("traffic"), Kind::YesNo},
        {QStringLiteral("INF"), QStringLiteral("informal"), Kind::YesNo},
        {QStringLiteral("I/O"), QStringLiteral("inout"), Kind::YesNo},
        {QStringLiteral("COMMENT"), QStringLiteral("comment")},
        {QStringLiteral("TURN"), QStringLiteral("hadturn")},
        {QStringLiteral("OUT"), QStringLiteral("out"), Kind::YesNo},
        {QStringLiteral("Last Contact"), QString(), Kind::Unbound},
    };
    return columns;
}
} // namespace

NetLogModel::NetLogModel(QObject* parent) : PagedGridModel(logColumns(), parent) {
}

QString NetLogModel::fieldOf(int column) {
    return column >= 0 && column < ColumnCount ? logColumns()[column].field : QString();
}

bool NetLogModel::isYesNoColumn(int column) {
    return column >= 0 && column < ColumnCount && logColumns()[column].kind == Kind::YesNo;
}

Result<> NetLogModel::load(const Database& database) {
    Result<> shown = setSource({database, QStringLiteral("qry:net"), QStringLiteral("recno")});
    if (!shown.ok()) {
        return Failure(
            tr("The net log of %1 cannot be read: %2").arg(database.path(), shown.errorMessage()));
    }
    return shown;
}

void NetLogModel::refresh() {
    if (Result<> read = PagedGridModel::refresh(); !read.ok()) {
        emit failed(read.errorMessage());
    }
}

QString NetLogModel::callsignAt(int row) const {
    return valueAt(row, Callsign).toString().trimmed();
}

QVariant NetLogModel::shownText(int, const QVariant& stored, int) const {
    return stored.toString().trimmed();
}

void NetLogModel::afterWrite(int row, int column, const QVariant& stored) {
    // A station that checked in and out at once has also left the net.
    const QVariant inOut = column == InOut ? stored : valueAt(row, InOut);
    const std::optional<qint64> key = keyAt(row);
    if (!key || !isYes(inOut) || isYes(valueAt(row, Out))) {
        return;
    }
    if (Result<> written = writeField(*key, Out, 1); !written.ok()) {
        emit failed(written.errorMessage());
        return;
    }
    setCachedValue(row, Out, 1);
}
