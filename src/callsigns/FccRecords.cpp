#include "FccRecords.h"

#include "shell/Windows1252.h"

#include <QHash>
#include <QStringDecoder>
#include <array>

namespace FccRecords {
namespace {
constexpr int kMostFields = 19;
using Fields = std::array<QByteArrayView, kMostFields + 1>; // 1-based

// Splits at '|' into fields 1..kMostFields; the number of fields the line has.
int split(QByteArrayView line, Fields& fields) {
    int count = 0;
    qsizetype start = 0;
    while (true) {
        const qsizetype bar = line.indexOf('|', start);
        const qsizetype end = bar < 0 ? line.size() : bar;
        ++count;
        if (count <= kMostFields) {
            fields[count] = line.sliced(start, end - start);
        }
        if (bar < 0) {
            return count;
        }
        start = bar + 1;
    }
}

QString text(QByteArrayView bytes) {
    bool ascii = true;
    for (const char byte : bytes) {
        if (static_cast<unsigned char>(byte) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii) {
        return QString::fromLatin1(bytes).trimmed();
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString decoded = utf8.decode(bytes);
    if (utf8.hasError()) {
        decoded = Windows1252::decode(bytes.toByteArray());
    }
    return decoded.trimmed();
}

// "SMITH" reads "Smith"; a text written in mixed case is kept as written.
QString capitalised(const QString& words) {
    if (words != words.toUpper()) {
        return words;
    }
    QString result = words.toLower();
    bool wordStart = true;
    for (QChar& character : result) {
        if (wordStart && character.isLetter()) {
            character = character.toUpper();
        }
        wordStart = !character.isLetter();
    }
    return result;
}

std::optional<qint64> systemIdOf(QByteArrayView field) {
    bool ok = false;
    const qint64 id = QByteArray(field.data(), field.size()).trimmed().toLongLong(&ok);
    return ok && id > 0 ? std::optional<qint64>(id) : std::nullopt;
}

// mm/dd/yyyy; empty gives an invalid date, anything else unreadable nothing. Read by hand: a
// date format parsed three million times costs more than the rest of a line.
std::optional<QDate> dateOf(QByteArrayView field) {
    const QByteArrayView written = field.trimmed();
    if (written.isEmpty()) {
        return QDate();
    }
    const auto number = [&written](qsizetype from, qsizetype length) {
        int value = 0;
        for (qsizetype at = from; at < from + length; ++at) {
            const char digit = written[at];
            if (digit < '0' || digit > '9') {
                return -1;
            }
            value = value * 10 + (digit - '0');
        }
        return value;
    };
    if (written.size() != 10 || written[2] != '/' || written[5] != '/') {
        return std::nullopt;
    }
    const int year = number(6, 4);
    const QDate date(year, number(0, 2), number(3, 2));
    return year > 0 && date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

bool isCallsign(const QString& callsign) {
    if (callsign.isEmpty() || callsign.size() > 10) {
        return false;
    }
    for (const QChar character : callsign) {
        if (!(character.isDigit() || (character >= u'A' && character <= u'Z'))) {
            return false;
        }
    }
    return true;
}

// Checks the common head of a record: its type and its identifier.
QString headProblem(const Fields& fields, int count, int needed, QByteArrayView type,
                    qint64* systemId) {
    if (count < 2 || fields[1] != type) {
        return QStringLiteral("not a %1 record").arg(QString::fromLatin1(type));
    }
    if (count < needed) {
        return QStringLiteral("%1 fields where a %2 record has at least %3")
            .arg(count)
            .arg(QString::fromLatin1(type))
            .arg(needed);
    }
    const std::optional<qint64> id = systemIdOf(fields[2]);
    if (!id) {
        return QStringLiteral("the unique system identifier is not a number");
    }
    *systemId = *id;
    return {};
}

// Splits the line, checks its type and identifier, and lets `fill` read the rest of the record
// (it answers why it can't, or nothing).
template <typename Record, typename Fill>
Parsed<Record> parsed(QByteArrayView line, int needed, QByteArrayView type, Fill fill) {
    Fields fields;
    const int count = split(line, fields);
    Record record;
    QString problem = headProblem(fields, count, needed, type, &record.systemId);
    if (problem.isEmpty()) {
        problem = fill(fields, record);
    }
    if (!problem.isEmpty()) {
        return {std::nullopt, problem};
    }
    return {std::move(record), {}};
}
} // namespace

Parsed<Licence> licence(QByteArrayView line) {
    return parsed<Licence>(line, 9, "HD", [](const Fields& fields, Licence& record) {
        record.callsign = text(fields[5]).toUpper();
        if (!isCallsign(record.callsign)) {
            return QStringLiteral("the call sign is empty or not a call sign");
        }
        const QString status = text(fields[6]);
        record.status = status.size() == 1 ? status.at(0).toLatin1() : ' ';
        const std::optional<QDate> granted = dateOf(fields[8]);
        const std::optional<QDate> expires = dateOf(fields[9]);
        if (!granted || !expires) {
            return QStringLiteral("a date is not written mm/dd/yyyy");
        }
        record.granted = *granted;
        record.expires = *expires;
        return QString();
    });
}

Parsed<Entity> entity(QByteArrayView line) {
    return parsed<Entity>(line, 19, "EN", [](const Fields& fields, Entity& record) {
        record.entityType = text(fields[6]);
        const QString first = text(fields[9]);
        const QString last = text(fields[11]);
        // A person's name is written in capitals; an entity (a club) keeps its name as
        // registered.
        if (!first.isEmpty() || !last.isEmpty()) {
            record.name = capitalised((first + QLatin1Char(' ') + last).trimmed());
        } else {
            record.name = text(fields[8]);
        }
        record.city = capitalised(text(fields[17]));
        record.state = text(fields[18]).toUpper();
        record.zip = text(fields[19]);
        return QString();
    });
}

Parsed<Amateur> amateur(QByteArrayView line) {
    return parsed<Amateur>(line, 6, "AM", [](const Fields& fields, Amateur& record) {
        record.operatorClass = text(fields[6]).toUpper();
        return QString();
    });
}

QString operatorClassName(const QString& letter) {
    static const QHash<QString, QString> names{
        {QStringLiteral("A"), QStringLiteral("Advanced")},
        {QStringLiteral("E"), QStringLiteral("Extra")},
        {QStringLiteral("G"), QStringLiteral("General")},
        {QStringLiteral("N"), QStringLiteral("Novice")},
        {QStringLiteral("P"), QStringLiteral("Technician Plus")},
        {QStringLiteral("T"), QStringLiteral("Technician")}};
    return names.value(letter, letter);
}

} // namespace FccRecords
