#include "recorder/SingleInstance.h"
#include "recorder/TraceFile.h"
#include "recorder/VoxletSettings.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class VoxletSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void readsDefaultsFromMissingFile_data();
    void readsDefaultsFromMissingFile();
    void readsStoredValuesAndRejectsUnusableOnes_data();
    void readsStoredValuesAndRejectsUnusableOnes();
    void keepsIntegersInSectionInit();
    void calibrationRoundTripsWithChecksum();
    void rejectsDamagedCalibration_data();
    void rejectsDamagedCalibration();
    void homePageAcceptsOnlyWebAddresses_data();
    void homePageAcceptsOnlyWebAddresses();

    void secondCopyAsksFirstToComeToFront();
    void claimsNameLeftByCrashedCopy();
    void traceFileIsCreatedEmpty();

private:
    QString iniPath() const { return m_folder->filePath(QStringLiteral("VOXLET.INI")); }
    void writeIni(const QByteArray& text) const;

    std::unique_ptr<QTemporaryDir> m_folder;
};

void VoxletSettingsTest::init() {
    m_folder = std::make_unique<QTemporaryDir>();
    qputenv("VOXLET_CONFIG_DIR", m_folder->path().toUtf8());
    qputenv("QUILLRUN_HOME", m_folder->path().toUtf8());
    qputenv("QUILLRUN_MSGNUM_FILE", m_folder->filePath(QStringLiteral("msgnum.ini")).toUtf8());
}

void VoxletSettingsTest::writeIni(const QByteArray& text) const {
    QFile file(iniPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

void VoxletSettingsTest::readsDefaultsFromMissingFile_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("expected");
    QTest::newRow("debug") << "debug" << 0;
    QTest::newRow("SampleRate") << "SampleRate" << 8000;
    QTest::newRow("AudioResolution") << "AudioResolution" << 0;
    QTest::newRow("AudioChannels") << "AudioChannels" << 0;
    QTest::newRow("ScrollTime") << "ScrollTime" << 200;
    QTest::newRow("Squelch") << "Squelch" << 5;
    QTest::newRow("LogScroll") << "LogScroll" << 0;
    QTest::newRow("Compression") << "Compression" << 1;
    QTest::newRow("SquelchDelayTimeMs") << "SquelchDelayTimeMs" << 1000;
    QTest::newRow("Pip") << "Pip" << 0;
    QTest::newRow("AntiClip") << "AntiClip" << 1;
}

void VoxletSettingsTest::readsDefaultsFromMissingFile() {
    QFETCH(QString, key);
    QFETCH(int, expected);
    const VoxletSettings settings;
    QCOMPARE(settings.filePath(), iniPath());
    QCOMPARE(settings.value(key), expected);
    QVERIFY(!QFile::exists(iniPath()));
}

void VoxletSettingsTest::readsStoredValuesAndRejectsUnusableOnes_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("expected");
    QTest::newRow("number") << "SampleRate" << QByteArray("16000") << 16000;
    QTest::newRow("blanks around") << "Squelch" << QByteArray(" 42 ") << 42;
    QTest::newRow("not a number") << "Squelch" << QByteArray("loud") << 5;
    QTest::newRow("squelch above full scale") << "Squelch" << QByteArray("101") << 5;
    QTest::newRow("negative squelch") << "Squelch" << QByteArray("-1") << 5;
    QTest::newRow("scope timer of 0 ms") << "ScrollTime" << QByteArray("0") << 200;
    QTest::newRow("short squelch delay kept") << "SquelchDelayTimeMs" << QByteArray("10") << 10;
}

void VoxletSettingsTest::readsStoredValuesAndRejectsUnusableOnes() {
    QFETCH(QString, key);
    QFETCH(QByteArray, stored);
    QFETCH(int, expected);
    writeIni("[INIT]\n" + key.toLatin1() + "=" + stored + "\n");
    QCOMPARE(VoxletSettings().value(key), expected);
}

void VoxletSettingsTest::keepsIntegersInSectionInit() {
    VoxletSettings settings;
    settings.setValue(QStringLiteral("Squelch"), 17);
    QFile file(iniPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().trimmed(), QByteArray("[INIT]\nSquelch=17"));
}

void VoxletSettingsTest::calibrationRoundTripsWithChecksum() {
    QByteArray record(92, '\0');
    for (int index = 0; index < record.size(); ++index)
        record[index] = char(index * 37);
    VoxletSettings(iniPath()).setCalibration(record);
    QCOMPARE(VoxletSettings().calibration(92), record);

    // Two hex digits per byte, then the byte sum as the checksum.
    QSettings raw(iniPath(), QSettings::IniFormat);
    const QString stored = raw.value(QStringLiteral("INIT/Calibration")).toString();
    QCOMPARE(stored.size(), 2 * 93);
    int sum = 0;
    for (char byte : record)
        sum += quint8(byte);
    QCOMPARE(stored.right(2),
             QStringLiteral("%1").arg(sum % 256, 2, 16, QLatin1Char('0')).toUpper());
}

void VoxletSettingsTest::rejectsDamagedCalibration_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("too short") << QByteArray("0102") + "03";
    QTest::newRow("checksum off by one") << QByteArray(92 * 2, '0') + "01";
    QTest::newRow("not hex") << QByteArray(93 * 2, 'Z');
}

void VoxletSettingsTest::rejectsDamagedCalibration() {
    QFETCH(QByteArray, stored);
    writeIni("[INIT]\nCalibration=" + stored + "\n");
    QVERIFY(VoxletSettings().calibration(92).isEmpty());
}

void VoxletSettingsTest::homePageAcceptsOnlyWebAddresses_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("kept");
    QTest::newRow("https") << QByteArray("https://radio.example.org/voxlet") << true;
    QTest::newRow("http") << QByteArray("http://radio.example.org/") << true;
    QTest::newRow("local file") << QByteArray("file:///usr/bin/xterm") << false;
    QTest::newRow("script") << QByteArray("javascript:alert(1)") << false;
    QTest::newRow("no host") << QByteArray("https://") << false;
}

void VoxletSettingsTest::homePageAcceptsOnlyWebAddresses() {
    QFETCH(QByteArray, stored);
    QFETCH(bool, kept);
    const QUrl standard = VoxletSettings().homePage();
    QCOMPARE(standard.scheme(), QStringLiteral("https"));
    writeIni("[INIT]\nHomePage=" + stored + "\n");
    QCOMPARE(VoxletSettings().homePage(), kept ? QUrl(QString::fromLatin1(stored)) : standard);
}

void VoxletSettingsTest::secondCopyAsksFirstToComeToFront() {
    const QString key = SingleInstance::keyFor(iniPath());
    SingleInstance first(key);
    QSignalSpy activations(&first, &SingleInstance::activationRequested);
    QVERIFY(first.claim());

    SingleInstance second(key);
    QVERIFY(!second.claim());
    QTRY_COMPARE(activations.count(), 1);

    SingleInstance otherSettings(SingleInstance::keyFor(m_folder->filePath(QStringLiteral("x"))));
    QVERIFY(otherSettings.claim());
}

void VoxletSettingsTest::claimsNameLeftByCrashedCopy() {
    const QString key = SingleInstance::keyFor(iniPath());
    // A copy that crashed leaves its socket file behind, with nobody listening.
    QFile leftOver(QDir(QDir::tempPath()).filePath(key));
    QVERIFY(leftOver.open(QIODevice::WriteOnly));
    leftOver.close();
    SingleInstance next(key);
    QVERIFY(next.claim());
}

void VoxletSettingsTest::traceFileIsCreatedEmpty() {
    const QString path = m_folder->filePath(QStringLiteral("Voxlet.log"));
    {
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("left from an earlier run");
    }
    const TraceFile trace(path);
    QVERIFY(trace.isOpen());
    QCOMPARE(QFileInfo(path).size(), 0);
}

QTEST_GUILESS_MAIN(VoxletSettingsTest)
#include "test_voxlet_settings.moc"
