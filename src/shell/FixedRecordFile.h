#pragma once

#include "Result.h"

#include <QByteArray>
#include <QString>
#include <optional>

// A file of fixed-length records (record n, counting from 1, starts at (n - 1) * length).
// Every record file of the program goes through this class: text fields are Windows-1252,
// blank-padded and cut to their width; integers are 16-bit little-endian. Opening a missing
// file creates it empty. Each write reaches the disk (flushed and synced) before it returns,
// and writes one whole record at a time, so a crash leaves the file as before or after it.
class FixedRecordFile {
public:
    explicit FixedRecordFile(QString path, int recordLength = 128);

    const QString& path() const { return m_path; }
    int recordLength() const { return m_recordLength; }

    // Creates the file empty when missing; fails when it can be neither opened nor created.
    Result<> ensureExists() const;

    // The number of records begun in the file (a trailing partial record counts).
    int recordCount() const;

    // The bytes of record n (1-based). A record beyond the end gives nothing; a partial last
    // record gives its bytes zero-filled to the record length.
    std::optional<QByteArray> readRecord(int recordNumber) const;

    // Writes record n (padded with zero bytes or cut to the record length). Writing beyond the
    // end extends the file. A failure names the file and the cause; the file is then unchanged
    // where possible (an extension that did not fully reach the disk is cut off again).
    Result<> writeRecord(int recordNumber, const QByteArray& record) const;

    // Appends after the last record; gives the record number written.
    Result<int> appendRecord(const QByteArray& record) const;

    // Field helpers on a record's bytes.
    static QString textField(const QByteArray& record, int offset,
                             int width); // trailing blanks removed
    static void setTextField(QByteArray& record, int offset, int width, const QString& value);
    static qint16 int16Field(const QByteArray& record, int offset);
    static void setInt16Field(QByteArray& record, int offset, qint16 value);

    // Convenience for files whose record 1 is one field at offset 0.
    // readText/readInt16 return nothing when the record is beyond the end, so callers keep
    // their value.
    std::optional<QString> readText(int recordNumber, int width) const;
    Result<> writeText(int recordNumber, int width, const QString& value) const;
    std::optional<qint16> readInt16(int recordNumber) const;
    Result<> writeInt16(int recordNumber, qint16 value) const;

private:
    QString m_path;
    int m_recordLength;
};
