#include "MasterCsvWriter.h"

#include "shell/Windows1252.h"

namespace {
QString quoted(const QString& field) {
    QString text = field;
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

bool needsQuotes(const QString& field) {
    for (const QChar character : field) {
        if (character == QLatin1Char(',') || character == QLatin1Char('"') ||
            character == QLatin1Char('\r') || character == QLatin1Char('\n')) {
            return true;
        }
    }
    return field != field.trimmed();
}
} // namespace

namespace MasterCsvWriter {

QString lineOf(const MasterRecord& record) {
    const QString state = needsQuotes(record.state) ? quoted(record.state) : record.state;
    return quoted(record.callsign) + QLatin1Char(',') + quoted(record.fname) + QLatin1Char(',') +
           quoted(record.location) + QLatin1Char(',') + state + QLatin1Char(',') +
           quoted(record.comments) + QLatin1String("\r\n");
}

bool appendWindows1252(const MasterRecord& record, QByteArray* bytes) {
    const QString line = lineOf(record);
    const QByteArray encoded = Windows1252::encode(line);
    // Every byte decodes to some character, so a line that changes on the way back holds a
    // character Windows-1252 does not have.
    if (Windows1252::decode(encoded) != line) {
        return false;
    }
    bytes->append(encoded);
    return true;
}

void appendUtf8(const MasterRecord& record, QByteArray* bytes) {
    bytes->append(lineOf(record).toUtf8());
}

} // namespace MasterCsvWriter
