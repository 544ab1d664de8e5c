#include "callsigns/MasterCsvReader.h"
#include "callsigns/MasterCsvWriter.h"

#include <QtTest>

Q_DECLARE_METATYPE(MasterRecord)

namespace {
MasterRecord record(QString callsign, QString fname, QString location, QString state,
                    QString comments) {
    return {std::move(callsign), std::move(fname), std::move(location), std::move(state),
            std::move(comments)};
}

QList<MasterRecord> readAll(const QByteArray& bytes) {
    MasterCsvReader reader(bytes);
    QList<MasterRecord> records;
    MasterRecord next;
    while (reader.readRecord(&next)) {
        records.append(next);
    }
    return records;
}
} // namespace

class TestMasterCsv : public QObject {
    Q_OBJECT

private slots:
    void readsRecords_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<MasterRecord>>("expected");
        QTest::newRow("all quoted but the state")
            << QByteArray("\"N2TEST\",\"Pat\",\"Springfield\",MA,\"net regular\"\r\n")
            << QList{record("N2TEST", "Pat", "Springfield", "MA", "net regular")};
        QTest::newRow("unquoted fields lose their blanks")
            << QByteArray("n2test , Pat,  Springfield ,MA,x\r\n")
            << QList{record("n2test", "Pat", "Springfield", "MA", "x")};
        QTest::newRow("quoted comma stays in the field")
            << QByteArray("\"K1A\",\"Smith, Jr.\",\"Town\",ME,\"\"\r\n")
            << QList{record("K1A", "Smith, Jr.", "Town", "ME", "")};
        QTest::newRow("short line gets blanks, never the next line's fields")
            << QByteArray("K1A,Pat\r\nK1B,Lee,Ville,VT,\nK1C\rK1D,Dee,,,x\r\n")
            << QList{record("K1A", "Pat", "", "", ""), record("K1B", "Lee", "Ville", "VT", ""),
                     record("K1C", "", "", "", ""), record("K1D", "Dee", "", "", "x")};
        QTest::newRow("fields after the fifth are dropped")
            << QByteArray("K1A,Pat,Town,ME,a,extra,\"more,\r\nstill\",x\r\nK1B,Lee,,,\r\n")
            << QList{record("K1A", "Pat", "Town", "ME", "a"), record("K1B", "Lee", "", "", "")};
        QTest::newRow("quoted line end stays in its field")
            << QByteArray("\"K1A\",\"Pat\",\"Town\",ME,\"line\r\nbreak\"\r\nK1B\r\n")
            << QList{record("K1A", "Pat", "Town", "ME", "line\r\nbreak"),
                     record("K1B", "", "", "", "")};
        QTest::newRow("header line skipped")
            << QByteArray("\"CallSign\",Name,Location,State,Comments\r\nK1A,Pat,,,\r\n")
            << QList{record("K1A", "Pat", "", "", "")};
        QTest::newRow("only the first line can be a header")
            << QByteArray("K1A,Pat,,,\r\ncallsign,x,,,\r\n")
            << QList{record("K1A", "Pat", "", "", ""), record("callsign", "x", "", "", "")};
        QTest::newRow("short last line and no final line end")
            << QByteArray("K1A,Pat,Town,ME,a\r\nK1B,Lee")
            << QList{record("K1A", "Pat", "Town", "ME", "a"), record("K1B", "Lee", "", "", "")};
        QTest::newRow("blank lines between records")
            << QByteArray("\r\n\r\nK1A,Pat,Town,ME,a\r\n\r\n  \r\nK1B,Lee,Ville,VT,b\r\n\r\n")
            << QList{record("K1A", "Pat", "Town", "ME", "a"),
                     record("K1B", "Lee", "Ville", "VT", "b")};
        QTest::newRow("text after a closing quote is dropped")
            << QByteArray("\"K1A\"junk,\"Pat\" ,Town,ME,a\r\n")
            << QList{record("K1A", "Pat", "Town", "ME", "a")};
        QTest::newRow("doubled quote inside a quoted field")
            << QByteArray("\"K1A\",\"Bob \"\"Red\"\" Lee\",\"\",ME,\"\"\r\n")
            << QList{record("K1A", "Bob \"Red\" Lee", "", "ME", "")};
        QTest::newRow("unterminated quote keeps what it read")
            << QByteArray("K1A,Pat,Town,ME,a\r\nK1B,\"Lee,Ville,VT,b\r\n")
            << QList{record("K1A", "Pat", "Town", "ME", "a"),
                     record("K1B", "Lee,Ville,VT,b\r\n", "", "", "")};
        QTest::newRow("NUL bytes are dropped") << QByteArray("K1\0A,P\0at,Town,ME,a\r\n", 21)
                                               << QList{record("K1A", "Pat", "Town", "ME", "a")};
        QTest::newRow("UTF-8 with byte-order mark")
            << QByteArray("\xEF\xBB\xBFK1A,Zo\xC3\xAB,M\xC3\xBCnchen,,\r\n")
            << QList{record("K1A", QString::fromUtf8("Zo\xC3\xAB"),
                            QString::fromUtf8("M\xC3\xBCnchen"), "", "")};
        QTest::newRow("UTF-8 without byte-order mark")
            << QByteArray("K1A,\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD,,,\r\n")
            << QList{record("K1A", QString::fromUtf8("\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD"), "", "",
                            "")};
        QTest::newRow("byte-order mark before Windows-1252 text")
            << QByteArray("\xEF\xBB\xBFK1A,Zo\xEB,,,\r\n")
            << QList{record("K1A", QString::fromUtf8("Zo\xC3\xAB"), "", "", "")};
        QTest::newRow("otherwise Windows-1252")
            << QByteArray("K1A,Zo\xEB \x80,,,\r\n")
            << QList{record("K1A", QString::fromUtf8("Zo\xC3\xAB \xE2\x82\xAC"), "", "", "")};
        QTest::newRow("empty file") << QByteArray() << QList<MasterRecord>{};
    }
    void readsRecords() {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<MasterRecord>, expected);
        QCOMPARE(readAll(bytes), expected);
    }

    void tellsTextFromOtherBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("text");
        QTest::newRow("CSV") << QByteArray("K1A,\"Pat\"\t,x\r\nK1B\f\x1A") << true;
        QTest::newRow("Windows-1252 and UTF-8") << QByteArray("Zo\xEB \xC3\xAB") << true;
        QTest::newRow("NUL") << QByteArray("K1A,Pat\0,,,\r\n", 13) << false;
        QTest::newRow("control character") << QByteArray("K1\x01"
                                                         "A,,,,\r\n")
                                           << false;
    }
    void tellsTextFromOtherBytes() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, text);
        QCOMPARE(MasterCsvReader::isText(bytes), text);
    }

    void cutsOverlongFields() {
        const QByteArray longName(100000, 'x');
        const QList<MasterRecord> records =
            readAll("K1A,\"" + longName + "\"," + longName + ",ME,a\r\n");
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].fname.size(), MasterCsvReader::kMaxFieldLength);
        QCOMPARE(records[0].location.size(), MasterCsvReader::kMaxFieldLength);
        QCOMPARE(records[0].comments, QString("a"));
    }

    void writesExactBytes_data() {
        QTest::addColumn<MasterRecord>("record");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("plain") << record("N2TEST", "Pat", "Springfield", "MA", "net regular")
                               << QByteArray(
                                      "\"N2TEST\",\"Pat\",\"Springfield\",MA,\"net regular\"\r\n");
        QTest::newRow("empty fields")
            << record("K1A", "", "", "", "") << QByteArray("\"K1A\",\"\",\"\",,\"\"\r\n");
        QTest::newRow("Windows-1252 letters")
            << record("K1A", QString::fromUtf8("Zo\xC3\xAB"), "", "",
                      QString::fromUtf8("\xE2\x82\xAC"))
            << QByteArray("\"K1A\",\"Zo\xEB\",\"\",,\"\x80\"\r\n");
        QTest::newRow("quotes doubled")
            << record("K\"1", "Bob \"Red\"", "", "", "")
            << QByteArray("\"K\"\"1\",\"Bob \"\"Red\"\"\",\"\",,\"\"\r\n");
        QTest::newRow("state that needs quotes")
            << record("K1A", "", "", "N,H", "") << QByteArray("\"K1A\",\"\",\"\",\"N,H\",\"\"\r\n");
    }
    void writesExactBytes() {
        QFETCH(MasterRecord, record);
        QFETCH(QByteArray, bytes);
        QByteArray written;
        QVERIFY(
            MasterCsvWriter::appendLine(record, MasterCsvWriter::Encoding::Windows1252, &written));
        QCOMPARE(written, bytes);
    }

    void writtenRecordsReadBack() {
        const QList<MasterRecord> records{
            record("N1%_\\'", "Smith, Jr.", " padded ", " N\"H ", "line\r\nbreak"),
            record("JA1XYZ", QString::fromUtf8("\xE5\xB1\xB1\xE7\x94\xB0"), "Tokyo", "", ""),
        };
        QByteArray windows1252;
        QVERIFY(MasterCsvWriter::appendLine(records[0], MasterCsvWriter::Encoding::Windows1252,
                                            &windows1252));
        QVERIFY2(!MasterCsvWriter::appendLine(records[1], MasterCsvWriter::Encoding::Windows1252,
                                              &windows1252),
                 "Japanese letters have no Windows-1252 bytes");
        QCOMPARE(readAll(windows1252), QList{records[0]});

        QByteArray utf8;
        for (const MasterRecord& each : records) {
            MasterCsvWriter::appendLine(each, MasterCsvWriter::Encoding::Utf8, &utf8);
        }
        QCOMPARE(readAll(utf8), records);
    }
};

QTEST_GUILESS_MAIN(TestMasterCsv)
#include "test_master_csv.moc"
