#include "ScriptDefaultFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <algorithm>

bool ScriptDefaultFont::offersBold(const QString& family) {
    if (!QFontDatabase::hasFamily(family)) {
        return false;
    }
    const QStringList styles = QFontDatabase::styles(family);
    return std::any_of(styles.cbegin(), styles.cend(), [&family](const QString& style) {
        return QFontDatabase::weight(family, style) >= QFont::DemiBold;
    });
}

QFont ScriptDefaultFont::font(const QFont& preferred) {
    QStringList candidates{QFontInfo(preferred).family()};
    candidates << QStringLiteral("DejaVu Sans") << QStringLiteral("Liberation Sans")
               << QStringLiteral("Noto Sans") << QStringLiteral("Arial")
               << QStringLiteral("Nimbus Sans") << QFontDatabase::families();
    for (const QString& family : candidates) {
        if (offersBold(family)) {
            QFont font(family);
            font.setPointSizeF(pointSize);
            return font;
        }
    }
    // No installed family has a bold face: the real family behind the preferred one.
    QFont font(candidates.first());
    font.setPointSizeF(pointSize);
    return font;
}
