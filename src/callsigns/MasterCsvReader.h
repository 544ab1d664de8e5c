#pragma once

#include "MasterRecord.h"

#include <QByteArrayView>
#include <QString>

// Reads master records from the bytes of a CSV file. The text is UTF-8 when it is valid UTF-8
// throughout (after a byte-order mark, if any), else Windows-1252.
//
// A record is a line (ended by CR LF, LF or CR); its fields are separated by commas. A line with
// fewer than five fields leaves the rest blank, and fields after the fifth are dropped. A field
// that begins with a double quote runs to the next lone double quote, commas and line ends
// included; a doubled quote inside it stands for one quote, and anything between its closing
// quote and the next separator is dropped. An unquoted field runs to the next separator and
// loses its leading and trailing blanks. Blank lines are passed over, and a first line whose
// first field is "callsign" (any case) is a header, not a record. NUL bytes are dropped (the
// import refuses such files: see isText), and a field keeps at most kMaxFieldLength characters.
// The bytes must outlive the reader.
class MasterCsvReader {
public:
    static constexpr qsizetype kMaxFieldLength = 255;

    explicit MasterCsvReader(QByteArrayView bytes);

    // False for bytes that can't be a CSV file: NUL bytes, or control characters other than
    // tab, line ends, form feed and the old end-of-file mark (Ctrl+Z).
    static bool isText(QByteArrayView bytes);

    // Reads the next record. Fields missing at the end of the bytes stay empty; returns false
    // when no field was left to read.
    bool readRecord(MasterRecord* record);

    bool atEnd() const;
    qsizetype bytesRead() const { return m_position; }

private:
    // Reads the next field; false at the end of the bytes. lineEnded tells whether the field
    // was the last of its line.
    bool readField(QString* field, bool* lineEnded);
    void skipToLineEnd();
    QString decoded(QByteArrayView bytes) const;
    void skipBlanks();
    // Steps over the separator at the position; true when it ends a line (or the bytes).
    bool skipSeparator();

    QByteArrayView m_bytes;
    qsizetype m_position = 0;
    bool m_utf8 = false;
    bool m_firstRecord = true;
};
