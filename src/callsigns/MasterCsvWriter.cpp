#include "MasterCsvWriter.h"

#include "shell/Windows1252.h"

#include <QString>
#include <algorithm>

namespace {
constexpr std::size_t kStateField = 3;

bool isAscii(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

bool stateNeedsQuotes(QByteArrayView state) {
    const auto isBlank = [](char byte) { return byte == ' ' || byte == '\t'; };
    return state.contains(',') || state.contains('"') || state.contains('\r') ||
           state.contains('\n') ||
           (!state.isEmpty() && (isBlank(state.front()) || isBlank(state.back())));
}

void appendQuoted(QByteArrayView field, QByteArray* line) {
    line->append('"');
    if (field.contains('"')) {
        line->append(field.toByteArray().replace("\"", "\"\""));
    } else {
        line->append(field);
    }
    line->append('"');
}
} // namespace

namespace MasterCsvWriter {

bool appendLine(const std::array<QByteArrayView, 5>& utf8Fields, Encoding encoding,
                QByteArray* bytes) {
    const qsizetype lineStart = bytes->size();
    QByteArray& line = *bytes;
    for (std::size_t index = 0; index < utf8Fields.size(); ++index) {
        QByteArray encoded;
        QByteArrayView field = utf8Fields[index];
        if (encoding == Encoding::Windows1252 && !isAscii(field)) {
            const QString text = QString::fromUtf8(field);
            encoded = Windows1252::encode(text);
            // Every byte decodes to some character, so a field that changes on the way back
            // holds a character Windows-1252 does not have.
            if (Windows1252::decode(encoded) != text) {
                line.truncate(lineStart);
                return false;
            }
            field = encoded;
        }
        if (index > 0) {
            line.append(',');
        }
        if (index == kStateField && !stateNeedsQuotes(field)) {
            line.append(field);
        } else {
            appendQuoted(field, &line);
        }
    }
    line.append("\r\n");
    return true;
}

bool appendLine(const MasterRecord& record, Encoding encoding, QByteArray* bytes) {
    const std::array<QByteArray, 5> fields{record.callsign.toUtf8(), record.fname.toUtf8(),
                                           record.location.toUtf8(), record.state.toUtf8(),
                                           record.comments.toUtf8()};
    const std::array<QByteArrayView, 5> views{fields[0], fields[1], fields[2], fields[3],
                                              fields[4]};
    return appendLine(views, encoding, bytes);
}

} // namespace MasterCsvWriter
