#include "MasterCsvReader.h"

#include "shell/Windows1252.h"

#include <algorithm>
#include <utility>

namespace {
bool isBlank(char byte) {
    return byte == ' ' || byte == '\t';
}
bool isLineEnd(char byte) {
    return byte == '\r' || byte == '\n';
}
bool isSeparator(char byte) {
    return byte == ',' || isLineEnd(byte);
}
} // namespace

MasterCsvReader::MasterCsvReader(QByteArrayView bytes) : m_bytes(bytes) {
    if (m_bytes.startsWith("\xEF\xBB\xBF")) {
        m_position = 3;
    }
    m_utf8 = m_bytes.sliced(m_position).isValidUtf8();
}

bool MasterCsvReader::isText(QByteArrayView bytes) {
    return std::none_of(bytes.begin(), bytes.end(), [](char byte) {
        const auto code = static_cast<unsigned char>(byte);
        return code < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f' &&
               byte != '\x1A';
    });
}

bool MasterCsvReader::atEnd() const {
    return m_position >= m_bytes.size();
}

bool MasterCsvReader::readRecord(MasterRecord* record) {
    while (!atEnd() && (isBlank(m_bytes[m_position]) || isLineEnd(m_bytes[m_position]))) {
        ++m_position;
    }
    *record = {};
    bool lineEnded = false;
    if (!readField(&record->callsign, &lineEnded)) {
        return false;
    }
    for (QString* field : {&record->fname, &record->location, &record->state, &record->comments}) {
        if (lineEnded || !readField(field, &lineEnded)) {
            break;
        }
    }
    if (!lineEnded) {
        skipToLineEnd();
    }
    if (std::exchange(m_firstRecord, false) &&
        record->callsign.compare(QLatin1String("callsign"), Qt::CaseInsensitive) == 0) {
        return readRecord(record);
    }
    return true;
}

bool MasterCsvReader::readField(QString* field, bool* lineEnded) {
    skipBlanks();
    if (atEnd()) {
        return false;
    }
    if (m_bytes[m_position] != '"') {
        qsizetype end = m_position;
        while (end < m_bytes.size() && !isSeparator(m_bytes[end])) {
            ++end;
        }
        *field = decoded(m_bytes.sliced(m_position, end - m_position)).trimmed();
        m_position = end;
        *lineEnded = skipSeparator();
        return true;
    }
    const qsizetype start = ++m_position;
    qsizetype closingQuote = -1;
    bool hasDoubledQuotes = false;
    for (qsizetype quote = m_bytes.indexOf('"', start); quote >= 0;
         quote = m_bytes.indexOf('"', quote + 2)) {
        if (quote + 1 < m_bytes.size() && m_bytes[quote + 1] == '"') {
            hasDoubledQuotes = true;
            continue;
        }
        closingQuote = quote;
        break;
    }
    const qsizetype end = closingQuote < 0 ? m_bytes.size() : closingQuote;
    const QByteArrayView content = m_bytes.sliced(start, end - start);
    m_position = closingQuote < 0 ? m_bytes.size() : closingQuote + 1;
    while (!atEnd() && !isSeparator(m_bytes[m_position])) {
        ++m_position;
    }
    *lineEnded = skipSeparator();
    *field = hasDoubledQuotes ? decoded(content.first(std::min(content.size(), kMaxFieldLength * 8))
                                            .toByteArray()
                                            .replace("\"\"", "\""))
                              : decoded(content);
    return true;
}

void MasterCsvReader::skipToLineEnd() {
    // Quoted fields may hold line ends, so the rest of the line is read field by field.
    QString ignored;
    bool lineEnded = false;
    while (!lineEnded && readField(&ignored, &lineEnded)) {
    }
}

QString MasterCsvReader::decoded(QByteArrayView bytes) const {
    // A character takes at most four bytes, so a field never needs more; an unterminated
    // quote therefore can't pull the rest of a large file into memory.
    QByteArrayView kept = bytes.first(std::min(bytes.size(), kMaxFieldLength * 4));
    QByteArray withoutNul;
    if (kept.contains('\0')) {
        withoutNul = kept.toByteArray().replace('\0', QByteArrayView());
        kept = withoutNul;
    }
    QString field = m_utf8 ? QString::fromUtf8(kept) : Windows1252::decode(kept.toByteArray());
    field.truncate(kMaxFieldLength);
    return field;
}

void MasterCsvReader::skipBlanks() {
    while (!atEnd() && isBlank(m_bytes[m_position])) {
        ++m_position;
    }
}

bool MasterCsvReader::skipSeparator() {
    if (atEnd()) {
        return true;
    }
    const char separator = m_bytes[m_position++];
    if (separator == '\r' && !atEnd() && m_bytes[m_position] == '\n') {
        ++m_position;
    }
    return separator != ',';
}
