#include "TrafficPrecedence.h"

std::optional<TrafficPrecedence> TrafficPrecedence::fromLetter(QChar letter) {
    switch (letter.toUpper().unicode()) {
    case 'E':
        return TrafficPrecedence{QStringLiteral("EMERGENCY"), QStringLiteral("1")};
    case 'P':
        return TrafficPrecedence{QStringLiteral("Priority"), QStringLiteral("2")};
    case 'R':
        return TrafficPrecedence{QStringLiteral("Routine"), QStringLiteral("4")};
    case 'W':
        return TrafficPrecedence{QStringLiteral("Welfare"), QStringLiteral("3")};
    default:
        return std::nullopt;
    }
}

QString TrafficPrecedence::lastLetterIn(const QString& optionLetters) {
    QString last;
    for (const QChar letter : optionLetters) {
        if (fromLetter(letter)) {
            last = letter.toUpper();
        }
    }
    return last;
}

QString TrafficPrecedence::displayOfRank(const QString& rank) {
    const QString trimmed = rank.trimmed();
    if (trimmed == QLatin1String("1")) {
        return QStringLiteral("EMERGENCY");
    }
    if (trimmed == QLatin1String("2")) {
        return QStringLiteral("Priority");
    }
    if (trimmed == QLatin1String("3")) {
        return QStringLiteral("Welfare");
    }
    if (trimmed == QLatin1String("4")) {
        return QStringLiteral("Routine");
    }
    return rank;
}
