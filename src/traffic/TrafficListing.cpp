#include "TrafficListing.h"

namespace {
using Column = TrafficListing::Column;

const QList<Column>& unsentColumns() {
    static const QList<Column> columns = {
        {QStringLiteral("Message#"), QStringLiteral("originmessagenumber"),
         QStringLiteral("messagenumber")},
        {QStringLiteral("Precedence"), QStringLiteral("precedence"), QStringLiteral("precedence")},
        {QStringLiteral("Handling"), QStringLiteral("handling"), QStringLiteral("handling")},
        {QStringLiteral("Rec'd From:"), QStringLiteral("sendingstation"),
         QStringLiteral("recfrom")},
        {QStringLiteral("Rec'd Date"), QStringLiteral("recdate"), QStringLiteral("recdate")},
        {QStringLiteral("Rec'd Time"), QStringLiteral("rectime"), QStringLiteral("rectime")},
        {QStringLiteral("Origin Time"), QStringLiteral("origintime"), QStringLiteral("origintime")},
        {QStringLiteral("Origin Date"), QStringLiteral("origindate"), QStringLiteral("origindate")},
        {QStringLiteral("Dest. Name"), QStringLiteral("toname"), QStringLiteral("destname")},
        {QStringLiteral("Dest. City"), QStringLiteral("tocity"), QStringLiteral("destcity")},
        {QStringLiteral("State/Prov"), QStringLiteral("tostate"), QStringLiteral("deststate")},
        {QStringLiteral("Dest. Zip/Postal"), QStringLiteral("tozip"), QStringLiteral("destzip")},
    };
    return columns;
}

const QList<Column>& sentColumns() {
    static const QList<Column> columns = {
        {QStringLiteral("Message#"), QStringLiteral("originmessagenumber"),
         QStringLiteral("originmessage")},
        {QStringLiteral("Precedence"), QStringLiteral("precedence"), QStringLiteral("precedence")},
        {QStringLiteral("Handling"), QStringLiteral("handling"), QStringLiteral("handling")},
        {QStringLiteral("Rec'd Time"), QStringLiteral("rectime"), QStringLiteral("rectime")},
        {QStringLiteral("Rec'd Date"), QStringLiteral("recdate"), QStringLiteral("recdate")},
        {QStringLiteral("Rec'd From"), QStringLiteral("sendingstation"),
         QStringLiteral("sendstation")},
        {QStringLiteral("Origin Station"), QStringLiteral("originsation"),
         QStringLiteral("originstation")},
        {QStringLiteral("Origin Place"), QStringLiteral("originplace"),
         QStringLiteral("originplace")},
        {QStringLiteral("Origin Time"), QStringLiteral("origintime"), QStringLiteral("origintime")},
        {QStringLiteral("Origin Date"), QStringLiteral("origindate"), QStringLiteral("origindate")},
        {QStringLiteral("To Name"), QStringLiteral("toname"), QStringLiteral("toname")},
        {QStringLiteral("To Street"), QStringLiteral("tostreet"), QStringLiteral("tostreet")},
        {QStringLiteral("To City"), QStringLiteral("tocity"), QStringLiteral("tocity")},
        {QStringLiteral("State/Prov"), QStringLiteral("tostate"), QStringLiteral("tostate")},
        {QStringLiteral("Zip/Postal"), QStringLiteral("tozip"), QStringLiteral("tozip")},
        {QStringLiteral("To Phone"), QStringLiteral("tophone"), QStringLiteral("tophone")},
        {QStringLiteral("Sent Date"), QStringLiteral("sentdate"), QStringLiteral("sentdate")},
        {QStringLiteral("Sent Time"), QStringLiteral("senttime"), QStringLiteral("senttime")},
        {QStringLiteral("Sent Via"), QStringLiteral("sentvia"), QStringLiteral("sentvia")},
        {QStringLiteral("Sent To"), QStringLiteral("sentto"), QStringLiteral("sentto")},
    };
    return columns;
}
} // namespace

QString TrafficListing::baseView() const {
    return m_kind == Kind::Unsent ? QStringLiteral("notsent") : QStringLiteral("old traffic");
}

const QList<TrafficListing::Column>& TrafficListing::columns() const {
    return m_kind == Kind::Unsent ? unsentColumns() : sentColumns();
}

QString TrafficListing::sortedView(int column, bool ascending) const {
    if (column < 0 || column >= columns().size()) {
        return {};
    }
    return (m_kind == Kind::Unsent ? QStringLiteral("qry:new:") : QStringLiteral("qry:old:")) +
           columns().at(column).sortKey +
           (ascending ? QStringLiteral(":ascending") : QStringLiteral(":descending"));
}
