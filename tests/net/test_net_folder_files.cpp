/*
 * Tests NetFolderFiles, which reads and writes a net folder's small files: 128-byte record files,
 * a one-line frequency text file, a two-byte lock flag, a 240-byte comment and saved grid layouts.
 * The checks compare exact bytes, so they pin the on-disk layout. Text fields are space padded
 * inside a record, and the record is zero filled to 128 bytes. One QTemporaryDir is shared by all
 * slots, and init empties it before each one.
 */
#include "net/NetFolderFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestNetFolderFiles : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Reads a file from the shared folder; a missing file gives empty bytes.
    QByteArray bytesOf(const QString& fileName) const {
        QFile file(m_dir.filePath(fileName));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Right-pads text to width, e.g. padded("W1AW", 12) is W1AW plus eight spaces; callers keep
    // text no longer than width.
    static QByteArray padded(const QByteArray& text, int width, char pad = ' ') {
        return text + QByteArray(width - text.size(), pad);
    }

private slots:
    void init() {
        QVERIFY(m_dir.isValid());
        // Only the files are removed and the folder is reused, so a file left over from one slot
        // would change another slot's bytes.
        for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files)) {
            QFile::remove(m_dir.filePath(name));
        }
    }

    void missingFilesReadAsNothingAndAreCreatedEmpty() {
        const NetFolderFiles files(m_dir.path());
        QVERIFY(!files.readTimeSetting());
        QVERIFY(!files.readCurrentNetControl());
        QVERIFY(!files.readStartLine());
        QVERIFY(!files.readLatestLine());
        QVERIFY(!files.readLocked());
        QVERIFY(!files.readNetComment());
        QVERIFY(!files.readFrequency());
        // A layout never written reads as empty bytes.
        QVERIFY(files.readGridLayout(QStringLiteral("1")).isEmpty());
        // Reading creates these five files empty, but freq.inf stays absent.
        for (const char* name : {"net.inf", "ncs.net", "start.net", "net.lck", "net.cmt"}) {
            QVERIFY2(QFile::exists(m_dir.filePath(QString::fromLatin1(name))), name);
            QCOMPARE(bytesOf(QString::fromLatin1(name)).size(), 0);
        }
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("freq.inf"))));
    }

    void timeSettingIsOneCharacterOfRecordOne() {
        const NetFolderFiles files(m_dir.path());
        QVERIFY(files.writeTimeSetting(QStringLiteral("1")));
        // The setting is one character at the start of a single record, and the other 127 bytes
        // are zero.
        QCOMPARE(bytesOf(QStringLiteral("net.inf")), padded("1", 128, '\0'));
        QCOMPARE(*files.readTimeSetting(), QStringLiteral("1"));
    }

    void netControlRecordsStartAtRecordTwo() {
        const NetFolderFiles files(m_dir.path());
        QVERIFY(files.writeFirstNetControl({QStringLiteral("N2TEST"), QStringLiteral("23:05:07")}));
        const QByteArray firstRecord(128, '\0');
        // Record 1 is left all zero. A station record is the callsign padded to 12, then the time
        // padded to 30, then zeros to 128.
        const QByteArray station = padded(padded("N2TEST", 12) + padded("23:05:07", 30), 128, '\0');
        QCOMPARE(bytesOf(QStringLiteral("ncs.net")), firstRecord + station);

        QVERIFY(files.appendNetControl({QStringLiteral("K1ABC"), QStringLiteral("23:40:00")}));
        const QByteArray bytes = bytesOf(QStringLiteral("ncs.net"));
        // The append adds a third record at byte 256, and the current net control is read from
        // that last record.
        QCOMPARE(bytes.size(), 3 * 128);
        QCOMPARE(bytes.mid(256, 42), padded("K1ABC", 12) + padded("23:40:00", 30));
        const auto current = files.readCurrentNetControl();
        QCOMPARE(current->callsign, QStringLiteral("K1ABC"));
        QCOMPARE(current->time, QStringLiteral("23:40:00"));
    }

    void appendingToAnEmptyNetControlLogSkipsRecordOne() {
        const NetFolderFiles files(m_dir.path());
        QVERIFY(files.appendNetControl({QStringLiteral("W1AW"), QStringLiteral("10:00:00")}));
        const QByteArray bytes = bytesOf(QStringLiteral("ncs.net"));
        // An append to an empty file first writes a blank record 1, so stations start at byte 128
        // either way.
        QCOMPARE(bytes.left(128), QByteArray(128, '\0'));
        QCOMPARE(bytes.mid(128, 12), padded("W1AW", 12));
    }

    void startLinesAppendAndFirstStays() {
        const NetFolderFiles files(m_dir.path());
        const QStringList lines{QStringLiteral("Start: 12/13/2026  7:00:00 PM"),
                                QStringLiteral("End: 12/13/2026  8:00:00 PM"),
                                QStringLiteral("Start: 12/13/2026  8:30:00 PM")};
        for (const QString& line : lines) {
            QVERIFY(files.appendStartEndLine(line));
        }
        const QByteArray bytes = bytesOf(QStringLiteral("start.net"));
        QCOMPARE(bytes.size(), 3 * 128);
        for (int record = 0; record < 3; ++record) {
            // Each line fills the first 30 bytes of its record with space padding; "Start:
            // 12/13/2026  7:00:00 PM" is 29 characters, so it gets one space.
            QCOMPARE(bytes.mid(record * 128, 30), padded(lines[record].toLatin1(), 30));
        }
        // The start line is record 1, and the latest line is the last record.
        QCOMPARE(*files.readStartLine(), lines[0]);
        QCOMPARE(*files.readLatestLine(), lines[2]);

        // writeStartLine rewrites record 1 in place, so the file stays three records long.
        QVERIFY(files.writeStartLine(QStringLiteral("Start: edited")));
        QCOMPARE(*files.readStartLine(), QStringLiteral("Start: edited"));
        QCOMPARE(bytesOf(QStringLiteral("start.net")).size(), 3 * 128);
    }

    void frequencyIsOneLineReadUpToTheFirstComma_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("plain") << "146.940"
                               << "146.940";
        // Reading stops at the first comma, so the tone after it is dropped.
        QTest::newRow("with tone after a comma") << "146.520, PL 100"
                                                 << "146.520";
        QTest::newRow("empty") << ""
                               << "";
        // Double quotes make the comma part of the value, and the quotes are not returned.
        QTest::newRow("quoted keeps its comma") << "\"3.940, LSB\""
                                                << "3.940, LSB";
    }
    void frequencyIsOneLineReadUpToTheFirstComma() {
        QFETCH(QString, typed);
        QFETCH(QString, readBack);
        const NetFolderFiles files(m_dir.path());
        QVERIFY(files.writeFrequency(typed));
        // The file holds the text exactly as typed, quotes included, followed by CR LF.
        QCOMPARE(bytesOf(QStringLiteral("freq.inf")), typed.toLatin1() + "\r\n");
        QCOMPARE(*files.readFrequency(), readBack);
    }

    void lockIsMinusOneAsSixteenBitLittleEndian() {
        const NetFolderFiles files(m_dir.path());
        QVERIFY(files.writeLocked(true));
        // True is stored as -1 in 16 bits little endian, bytes FF FF, and false as two zero bytes.
        QCOMPARE(bytesOf(QStringLiteral("net.lck")).left(2), QByteArray("\xFF\xFF", 2));
        QVERIFY(files.readLocked());
        QVERIFY(files.writeLocked(false));
        QCOMPARE(bytesOf(QStringLiteral("net.lck")).left(2), QByteArray(2, '\0'));
        QVERIFY(!files.readLocked());
    }

    void netCommentIsOneRecordOf240Characters() {
        const NetFolderFiles files(m_dir.path());
        QVERIFY(files.writeNetComment(QStringLiteral("Good net")));
        // The comment is one 240-byte record padded with spaces, not zeros.
        QCOMPARE(bytesOf(QStringLiteral("net.cmt")), padded("Good net", 240));
        QVERIFY(files.writeNetComment(QString(300, QLatin1Char('x'))));
        // Longer text is cut to 240 characters.
        QCOMPARE(bytesOf(QStringLiteral("net.cmt")), QByteArray(240, 'x'));
        QCOMPARE(files.readNetComment()->size(), 240);
    }

    void gridLayoutsAreKeptByNameInTheNetFolder() {
        const NetFolderFiles files(m_dir.path());
        // Layout bytes may contain zeros, and the explicit length keeps them. Layouts are kept by
        // name in ql.lof in the net folder and read back byte for byte.
        QVERIFY(files.writeGridLayout(QStringLiteral("1"), QByteArray("\x00\x01layout", 8)));
        QVERIFY(files.writeGridLayout(QStringLiteral("2"), QByteArray("other")));
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("ql.lof"))));
        QCOMPARE(files.readGridLayout(QStringLiteral("1")), QByteArray("\x00\x01layout", 8));
        QCOMPARE(files.readGridLayout(QStringLiteral("2")), QByteArray("other"));
    }

    void writesIntoAFolderThatCannotBeWrittenFail() {
        QFile blocker(m_dir.filePath(QStringLiteral("not-a-folder")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // With a plain file as the folder path every write fails, and checkWritable reports it
        // before any write.
        const NetFolderFiles files(blocker.fileName());
        QVERIFY(!files.checkWritable());
        QVERIFY(!files.writeTimeSetting(QStringLiteral("1")));
        QVERIFY(!files.appendStartEndLine(QStringLiteral("Start:")));
        QVERIFY(!files.writeFrequency(QStringLiteral("146.520")));
        QVERIFY(!files.writeLocked(true));
        // The real folder passes, so the failures above come from the path and not from the setup.
        QVERIFY(NetFolderFiles(m_dir.path()).checkWritable());
    }
};

QTEST_GUILESS_MAIN(TestNetFolderFiles)
#include "test_net_folder_files.moc"
