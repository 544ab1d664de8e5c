#include "CheckInFlags.h"

void CheckInFlags::tickOptionLetters(const QString& letters) {
    for (const QChar letter : letters) {
        switch (letter.toUpper().unicode()) {
        case 'E':
            emergency = true;
            break;
        case 'P':
            priority = true;
            break;
        case 'R':
            traffic = true;
            break;
        case 'W':
            welfare = true;
            break;
        case 'I':
            informal = true;
            break;
        case 'O':
            inOut = true;
            break;
        case 'F':
            fixed = true;
            break;
        case 'M':
            mobile = true;
            break;
        case 'T':
            portable = true;
            break;
        default:
            break;
        }
    }
}

bool CheckInFlags::tickPrecedence(QChar letter) {
    switch (letter.toUpper().unicode()) {
    case 'E':
        emergency = true;
        return true;
    case 'P':
        priority = true;
        return true;
    case 'R':
        traffic = true;
        return true;
    case 'W':
        welfare = true;
        return true;
    default:
        return false;
    }
}

QString CheckInFlags::stationKindCode() const {
    if (portable) {
        return QStringLiteral("1");
    }
    if (mobile) {
        return QStringLiteral("2");
    }
    if (fixed) {
        return QStringLiteral("3");
    }
    return {};
}
