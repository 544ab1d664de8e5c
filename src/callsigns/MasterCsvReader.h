#pragma once

#include "MasterRecord.h"

#include <QByteArrayView>
#include <QString>

// Reads master records from the bytes of a CSV file. The text is UTF-8 when it starts with a
// byte-order mark or is valid UTF-8 throughout, else Windows-1252.
//
// Fields are separated by commas or line ends (CR LF, LF or CR). A field that begins with a
// double quote runs to the next lone double quote, commas and line ends included; a doubled
// quote inside it stands for one quote, and anything between its closing quote and the next
// separator is dropped. An unquoted field runs to the next separator and loses its leading and
// trailing blanks. Records take five fields in turn whatever the line breaks; blank lines
// between records are passed over. NUL bytes are dropped, and a field keeps at most
// kMaxFieldLength characters. The bytes must outlive the reader.
class MasterCsvReader {
public:
    static constexpr qsizetype kMaxFieldLength = 255;

    explicit MasterCsvReader(QByteArrayView bytes);

    // Reads the next record. Fields missing at the end of the bytes stay empty; returns false
    // when no field was left to read.
    bool readRecord(MasterRecord* record);
    // Reads the next field; false at the end of the bytes.
    bool readField(QString* field);

    bool atEnd() const;
    qsizetype bytesRead() const { return m_position; }

private:
    QString decoded(QByteArrayView bytes) const;
    void skipBlanks();
    void skipSeparator();

    QByteArrayView m_bytes;
    qsizetype m_position = 0;
    bool m_utf8 = false;
};
