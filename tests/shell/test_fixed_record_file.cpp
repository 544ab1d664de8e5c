/*
 * Tests FixedRecordFile: static helpers that encode text and 16-bit integer fields inside a record
 * byte array, and file methods that read and write numbered fixed-size records. Records are
 * numbered from 1, and record n starts at (n − 1) × record size. A file built from a path alone
 * uses 128-byte records, as readRecord shows. Reads of record 0 or past the end give nullopt,
 * while writes past the end extend the file with zero bytes.
 */
#include "shell/FixedRecordFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class FixedRecordFileTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QString path(const QString& name) const { return m_folder.filePath(name); }

    static QByteArray bytesOf(const QString& filePath) {
        QFile file(filePath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void writeBytes(const QString& filePath, const QByteArray& bytes) {
        QFile file(filePath);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

private slots:
    // Each row gives a value, the eight bytes it must occupy, and what reading them back returns.
    // Every character takes one byte; short text is padded with blanks, long text is cut, and
    // trailing blanks are dropped on reading.
    void textFieldIsPaddedCutAndWindows1252_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("short text padded with blanks")
            << QStringLiteral("W1AW") << QByteArray("W1AW    ") << QStringLiteral("W1AW");
        QTest::newRow("long text cut to the width")
            << QStringLiteral("ABCDEFGHIJ") << QByteArray("ABCDEFGH") << QStringLiteral("ABCDEFGH");
        QTest::newRow("accents and euro as single bytes") << QString::fromUtf8("Zoë €5")
                                                          << QByteArray("Zo\xEB \x80"
                                                                        "5  ")
                                                          << QString::fromUtf8("Zoë €5");
        QTest::newRow("empty text is all blanks")
            << QString() << QByteArray("        ") << QString();
        QTest::newRow("inner blanks kept, trailing ones dropped")
            << QStringLiteral("A B ") << QByteArray("A B     ") << QStringLiteral("A B");
    }
    // The record is filled with 0x55 so the checks can show that only bytes 4 through 11 change.
    void textFieldIsPaddedCutAndWindows1252() {
        QFETCH(QString, value);
        QFETCH(QByteArray, stored);
        QFETCH(QString, readBack);
        QByteArray record(16, '\x55');
        FixedRecordFile::setTextField(record, 4, 8, value);
        QCOMPARE(record.mid(4, 8), stored);
        QCOMPARE(record.left(4), QByteArray(4, '\x55'));
        QCOMPARE(record.mid(12), QByteArray(4, '\x55'));
        QCOMPARE(FixedRecordFile::textField(record, 4, 8), readBack);
    }

    // Values are stored low byte first: 0x1234 becomes 34 12, and the yes flag −1 becomes FF FF.
    void integersAreSixteenBitLittleEndian_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("one") << 1 << QByteArray("\x01\x00", 2);
        QTest::newRow("yes flag") << -1 << QByteArray("\xFF\xFF", 2);
        QTest::newRow("largest") << 32767 << QByteArray("\xFF\x7F", 2);
        QTest::newRow("smallest") << -32768 << QByteArray("\x00\x80", 2);
        QTest::newRow("two bytes differ") << 0x1234 << QByteArray("\x34\x12", 2);
    }
    // Writing at offset 100 into an empty array grows it to 100 + 2 = 102 bytes.
    void integersAreSixteenBitLittleEndian() {
        QFETCH(int, value);
        QFETCH(QByteArray, stored);
        QByteArray record;
        FixedRecordFile::setInt16Field(record, 100, static_cast<qint16>(value));
        QCOMPARE(record.size(), 102);
        QCOMPARE(record.mid(100), stored);
        QCOMPARE(FixedRecordFile::int16Field(record, 100), static_cast<qint16>(value));
    }

    // With 16-byte records, record 3 starts at (3 − 1) × 16 = 32, so the file grows to 48 bytes.
    // appendRecord returns the new record's number, one more than the three already present.
    void recordsSitAtFixedOffsets() {
        const FixedRecordFile file(path(QStringLiteral("offsets.dat")), 16);
        QVERIFY(file.writeInt16(3, 7));
        // Records 1 and 2 never written: zero-filled, record 3 starts at byte 32.
        const QByteArray bytes = bytesOf(file.path());
        QCOMPARE(bytes.size(), 48);
        QCOMPARE(bytes.left(32), QByteArray(32, '\0'));
        QCOMPARE(bytes.mid(32, 2), QByteArray("\x07\x00", 2));
        QCOMPARE(file.recordCount(), 3);
        QCOMPARE(file.appendRecord(QByteArray("tail")).value(), 4);
        QCOMPARE(file.readText(4, 16), QStringLiteral("tail"));
    }

    // Record size 8: writing "X" into a 3-byte field of record 1 replaces the first three bytes
    // with X and two blanks, and leaves the second record alone.
    void writingOneFieldKeepsTheRestOfTheRecord() {
        const FixedRecordFile file(path(QStringLiteral("keep.dat")), 8);
        writeBytes(file.path(), QByteArray("12345678abcdefgh"));
        QVERIFY(file.writeText(1, 3, QStringLiteral("X")));
        QCOMPARE(bytesOf(file.path()), QByteArray("X  45678abcdefgh"));
    }

    // A read on a missing file creates it empty and returns nothing.
    void missingFileIsCreatedEmptyAndReadsNothing() {
        const FixedRecordFile file(path(QStringLiteral("missing.inf")));
        QVERIFY(!QFile::exists(file.path()));
        QCOMPARE(file.readInt16(1), std::nullopt);
        QVERIFY(QFile::exists(file.path()));
        QCOMPARE(QFile(file.path()).size(), 0);
    }

    // Rows cover an empty file, the second record of a file holding exactly one 128-byte record,
    // and record 0.
    void readPastTheEndLeavesTheValue_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<int>("recordNumber");
        QTest::newRow("empty file") << QByteArray() << 1;
        QTest::newRow("second record of a one-record file") << QByteArray(128, 'x') << 2;
        QTest::newRow("record zero is no record") << QByteArray(128, 'x') << 0;
    }
    // Both reads must give nullopt, so number keeps its earlier value of 42.
    void readPastTheEndLeavesTheValue() {
        QFETCH(QByteArray, contents);
        QFETCH(int, recordNumber);
        const FixedRecordFile file(path(QStringLiteral("past.inf")));
        writeBytes(file.path(), contents);
        qint16 number = 42;
        if (const auto read = file.readInt16(recordNumber)) {
            number = *read;
        }
        QCOMPARE(number, qint16(42));
        QCOMPARE(file.readText(recordNumber, 10), std::nullopt);
    }

    // A file shorter than one record still reads. FE FF little-endian is −2, and readRecord fills
    // the rest of the 128 bytes so that the 20-byte field from offset 3 reads just "garbage\x01".
    void shortAndGarbageFilesReadWhatTheyHold() {
        const FixedRecordFile file(path(QStringLiteral("short.inf")));
        // One byte of a two-byte integer, then nothing: the missing byte reads as zero.
        writeBytes(file.path(), QByteArray("\x05", 1));
        QCOMPARE(file.readInt16(1), qint16(5));
        writeBytes(file.path(), QByteArray("\xFE\xFF\x00garbage\x01", 11));
        QCOMPARE(file.readInt16(1), qint16(-2));
        const auto record = file.readRecord(1);
        QVERIFY(record);
        QCOMPARE(record->size(), 128);
        QCOMPARE(FixedRecordFile::textField(*record, 3, 20), QStringLiteral("garbage\x01"));
    }

    // The folder does not exist, so the write fails and a later read finds nothing.
    void writeToAnUnwritablePlaceFails() {
        const FixedRecordFile file(path(QStringLiteral("no/such/folder/file.inf")));
        QVERIFY(!file.writeInt16(1, 3));
        QCOMPARE(file.readInt16(1), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(FixedRecordFileTest)
#include "test_fixed_record_file.moc"
