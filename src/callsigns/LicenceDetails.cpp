#include "LicenceDetails.h"

#include "FccRecords.h"

QString LicenceDetails::hint(const QDate& today) const {
    const QString className = FccRecords::operatorClassName(operatorClass);
    if (!expires.isValid()) {
        return className;
    }
    const QString expiry =
        (expires < today ? QStringLiteral("expired %1") : QStringLiteral("expires %1"))
            .arg(expires.toString(QStringLiteral("yyyy-MM")));
    return className.isEmpty() ? QStringLiteral("Licence %1").arg(expiry)
                               : QStringLiteral("%1, %2").arg(className, expiry);
}
