#include "psk31/terminal/LeadingNumber.h"
#include "psk31/terminal/PskSettingsFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A record as another program might have left it: every reserved byte set, scripts filled.
QByteArray storedRecord() {
    PskSettings settings;
    settings.mode = 9;
    settings.callsign = QStringLiteral("N0CALL");
    settings.tactical = QStringLiteral("EOC");
    settings.group5 = QStringLiteral("ARES");
    for (int index = 0; index < PskSettings::ReservedWidth; ++index)
        settings.reserved[index] = static_cast<char>(index * 7 + 1);
    settings.squelch = 50;
    settings.squelchSpeed = 200;
    settings.afcLimit = 3000;
    settings.pttLine = 2;
    settings.pttPort = 2;
    settings.dockNetWindow = 1;
    settings.netControlLeft = -1200;
    settings.terminalTop = 32767;
    settings.netCallText = QStringLiteral("QST the PSK net is now open");
    settings.anyTrafficText = QString(255, QLatin1Char('t'));
    return settings.toRecord();
}

} // namespace

class TestPskSettings : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    QString path() const { return folder.filePath(QStringLiteral("tonewick.ini")); }

private slots:
    void init() { QFile::remove(path()); }

    void recordFieldsSitAtTheirOffsets() {
        const QByteArray record = storedRecord();
        QCOMPARE(record.size(), 1760);
        QCOMPARE(record.mid(0, 2), QByteArray("\x09\x00", 2));
        QCOMPARE(record.mid(2, 16), QByteArray("N0CALL          "));
        QCOMPARE(record.mid(98, 16), QByteArray("ARES            "));
        QCOMPARE(record.at(114), char(1));
        QCOMPARE(record.mid(214, 2), QByteArray("\xB8\x0B", 2));
        QCOMPARE(record.mid(222, 2), QByteArray("\x50\xFB", 2));
        QCOMPARE(record.mid(228, 2), QByteArray("\xFF\x7F", 2));
        QCOMPARE(record.mid(230, 27), QByteArray("QST the PSK net is now open"));
        QCOMPARE(record.at(230 + 27), ' ');
        QCOMPARE(record.mid(1505, 255), QByteArray(255, 't'));
    }

    void writtenAndReadBackByteForByte() {
        writeBytes(path(), storedRecord());
        const PskSettingsFile file(path());
        PskSettings settings;
        const Result<bool> loaded = file.load(settings);
        QVERIFY(loaded.ok());
        QVERIFY(loaded.value());
        QCOMPARE(settings.netControlLeft, qint16(-1200));
        QVERIFY(file.save(settings).ok());
        QCOMPARE(fileBytes(path()), storedRecord());
    }

    void textsAreCutToTheirWidth() {
        PskSettings settings;
        settings.callsign = QStringLiteral("ABCDEFGHIJKLMNOPQRS");
        PskSettings read;
        read.readFrom(settings.toRecord());
        QCOMPARE(read.callsign, QStringLiteral("ABCDEFGHIJKLMNOP"));
        QCOMPARE(read.tactical, QString());
    }

    void missingFileIsCreatedEmptyAndKeepsTheRecord() {
        PskSettings settings;
        settings.squelch = 12;
        const Result<bool> loaded = PskSettingsFile(path()).load(settings);
        QVERIFY(loaded.ok());
        QVERIFY(!loaded.value());
        QVERIFY(QFile::exists(path()));
        QCOMPARE(QFileInfo(path()).size(), 0);
        QCOMPARE(settings.squelch, qint16(12));
    }

    void truncatedFileKeepsTheStoredScripts() {
        // Cut inside the second script: the first survives, the file is left as it was.
        const QByteArray truncated = storedRecord().left(600);
        writeBytes(path(), truncated);
        PskSettings settings;
        settings.closeText = QStringLiteral("in memory");
        const Result<bool> loaded = PskSettingsFile(path()).load(settings);
        QVERIFY(loaded.ok());
        QCOMPARE(settings.netCallText, QStringLiteral("QST the PSK net is now open"));
        QCOMPARE(settings.closeText, QStringLiteral("in memory"));
        QCOMPARE(settings.pttPort, qint16(2));
        QCOMPARE(fileBytes(path()), truncated);
    }

    void unreadableFileIsReportedAndNotOverwritten() {
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("tonewick.ini")));
        PskSettings settings;
        settings.callsign = QStringLiteral("KEEP");
        const PskSettingsFile file(path());
        const Result<bool> loaded = file.load(settings);
        QVERIFY(!loaded.ok());
        QVERIFY(loaded.errorMessage().contains(QStringLiteral("tonewick.ini")));
        QCOMPARE(settings.callsign, QStringLiteral("KEEP"));
        QVERIFY(!file.save(settings).ok());
        QVERIFY(QFileInfo(path()).isDir());
        QVERIFY(QDir(folder.path()).rmdir(QStringLiteral("tonewick.ini")));
    }

    void positionsBeyondTheFieldAreClamped_data() {
        QTest::addColumn<double>("twips");
        QTest::addColumn<int>("stored");
        QTest::newRow("inside") << 1234.4 << 1234;
        QTest::newRow("far right") << 99999.0 << 32767;
        QTest::newRow("far left") << -40000.0 << -32768;
    }
    void positionsBeyondTheFieldAreClamped() {
        QFETCH(double, twips);
        QFETCH(int, stored);
        QCOMPARE(int(PskSettings::clampedTwips(twips)), stored);
    }

    void leadingNumberOfTypedText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value"); // -99999: refused
        QTest::newRow("plain") << "50" << 50;
        QTest::newRow("unit word") << "  35 dB" << 35;
        QTest::newRow("letters only") << "fast" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("half to even down") << "2.5" << 2;
        QTest::newRow("half to even up") << "3.5" << 4;
        QTest::newRow("negative") << "-7x" << -7;
        QTest::newRow("exponent") << "1e2" << 100;
        QTest::newRow("dangling exponent") << "12e" << 12;
        QTest::newRow("too large") << "40000" << -99999;
    }
    void leadingNumberOfTypedText() {
        QFETCH(QString, text);
        QFETCH(int, value);
        const std::optional<qint16> read = LeadingNumber::roundedField(text);
        QCOMPARE(read.has_value() ? int(*read) : -99999, value);
    }

    void wholeNumberOfTypedText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("value");
        QTest::newRow("fast mode") << " 3000 " << true << 3000;
        QTest::newRow("words") << "off" << false << 0;
        QTest::newRow("unit word") << "100 Hz" << false << 0;
        QTest::newRow("fraction") << "1.5" << false << 0;
        QTest::newRow("too large") << "32768" << false << 0;
    }
    void wholeNumberOfTypedText() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(int, value);
        const std::optional<qint16> read = LeadingNumber::wholeField(text);
        QCOMPARE(read.has_value(), accepted);
        if (accepted)
            QCOMPARE(int(*read), value);
    }
};

QTEST_GUILESS_MAIN(TestPskSettings)
#include "test_psk_settings.moc"
