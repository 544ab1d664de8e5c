#include "MasterQueryReply.h"

#include "shell/Windows1252.h"

namespace MasterQueryReply {

const QStringList& fieldNames() {
    static const QStringList names{
        QStringLiteral("fname"),
        QStringLiteral("location"),
        QStringLiteral("vhf"),
        QStringLiteral("uhf"),
        QStringLiteral("hf"),
        QStringLiteral("sixmeters"),
        QStringLiteral("twotwenty"),
        QStringLiteral("sixtymeters"),
        QStringLiteral("aprs"),
        QStringLiteral("packet"),
        QStringLiteral("psk31"),
        QStringLiteral("internet"),
        QStringLiteral("emailaddress"),
        QStringLiteral("landline"),
        QStringLiteral("landlinenumber"),
        QStringLiteral("cellphone"),
        QStringLiteral("cellphonenumber"),
        QStringLiteral("pager"),
        QStringLiteral("pagernumber"),
        QStringLiteral("portable"),
        QStringLiteral("mobile"),
        QStringLiteral("base"),
    };
    return names;
}

bool isContactField(const QString& fieldName) {
    static const QStringList contactFields{
        QStringLiteral("emailaddress"), QStringLiteral("landlinenumber"),
        QStringLiteral("cellphonenumber"), QStringLiteral("pagernumber")};
    return contactFields.contains(fieldName);
}

QList<QByteArray> datagrams(const QStringList& values, bool shareContactFields) {
    QList<QByteArray> replies;
    const QStringList& names = fieldNames();
    for (qsizetype field = 0; field < names.size(); ++field) {
        const bool withheld = !shareContactFields && isContactField(names[field]);
        const QString value = withheld ? QString() : values.value(field);
        replies << Windows1252::encode(names[field] + QLatin1Char('=') + value);
    }
    return replies;
}

} // namespace MasterQueryReply
