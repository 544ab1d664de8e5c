#include "recorder/RecordingLog.h"

#include <QtTest>

namespace {

class ScriptedAnswers : public LogWriteErrorHandler {
public:
    explicit ScriptedAnswers(QList<Answer> answers) : answers(std::move(answers)) {}
    Answer logWriteFailed(const QString& message) override {
        messages.append(message);
        return answers.isEmpty() ? Ignore : answers.takeFirst();
    }
    QList<Answer> answers;
    QStringList messages;
};

} // namespace

class RecordingLogTest : public QObject {
    Q_OBJECT

private slots:
    void logPathReplacesLastFourCharacters_data();
    void logPathReplacesLastFourCharacters();
    void lineFollowsThePattern_data();
    void lineFollowsThePattern();
    void fileHoldsHeaderAndLines();
    void writeErrorAsksAbortRetryIgnore_data();
    void writeErrorAsksAbortRetryIgnore();
};

void RecordingLogTest::logPathReplacesLastFourCharacters_data() {
    QTest::addColumn<QString>("wavPath");
    QTest::addColumn<QString>("logPath");
    QTest::newRow("lower-case extension") << "/rec/tuesday.wav"
                                          << "/rec/tuesday.LOG";
    QTest::newRow("upper-case extension") << "/rec/TUESDAY.WAV"
                                          << "/rec/TUESDAY.LOG";
    QTest::newRow("four-letter extension") << "/rec/tuesday.wave"
                                           << "/rec/tuesday..LOG";
    QTest::newRow("no extension") << "/rec/tuesday"
                                  << "/rec/tue.LOG";
    QTest::newRow("FLAC recording") << "/rec/tuesday.flac"
                                    << "/rec/tuesday.LOG";
    QTest::newRow("Opus recording") << "/rec/tuesday.OPUS"
                                    << "/rec/tuesday.LOG";
}

void RecordingLogTest::logPathReplacesLastFourCharacters() {
    QFETCH(QString, wavPath);
    QFETCH(QString, logPath);
    QCOMPARE(RecordingLog::pathFor(wavPath), logPath);
}

void RecordingLogTest::lineFollowsThePattern_data() {
    QTest::addColumn<int>("rate");
    QTest::addColumn<qint64>("frames");
    QTest::addColumn<qint64>("startPosition");
    QTest::addColumn<QString>("line");
    const QString date = QStringLiteral("2026/12/13,   23:05:01,    ");
    QTest::newRow("12.3 s, 75 s in")
        << 8000 << qint64(98400) << qint64(600000) << date + "000012.3,    00:01:15\r\n";
    QTest::newRow("half a second")
        << 11025 << qint64(5513) << qint64(0) << date + "000000.5,    00:00:00\r\n";
    QTest::newRow("3 h 2 min 5 s in")
        << 8000 << qint64(8000) << qint64(8000LL * 10925) << date + "000001.0,    03:02:05\r\n";
    QTest::newRow("61 h wraps to 1") << 48000 << qint64(48000) << qint64(48000LL * 61 * 3600)
                                     << date + "000001.0,    01:00:00\r\n";
    QTest::newRow("long transmission")
        << 8000 << qint64(8000LL * 123456) << qint64(0) << date + "123456.0,    00:00:00\r\n";
}

void RecordingLogTest::lineFollowsThePattern() {
    QFETCH(int, rate);
    QFETCH(qint64, frames);
    QFETCH(qint64, startPosition);
    QFETCH(QString, line);
    const Transmission transmission{QDateTime(QDate(2026, 12, 13), QTime(23, 5, 1, 900)), frames,
                                    startPosition, static_cast<quint32>(rate)};
    QCOMPARE(RecordingLog::lineFor(transmission), line);
}

void RecordingLogTest::fileHoldsHeaderAndLines() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("net.LOG"));
    QFile stale(path);
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write("stale text that must go\r\n");
    stale.close();

    RecordingLog log;
    QVERIFY(log.start(path, ExistingFile::Replace).ok());
    QVERIFY(log.add(QStringLiteral("line one\r\n")).ok());
    log.close();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(),
             QByteArray("Date          Time         Duration     Relative Time\r\n" +
                        QByteArray(48, '-') + "\r\nline one\r\n"));
}

void RecordingLogTest::writeErrorAsksAbortRetryIgnore_data() {
    QTest::addColumn<QList<LogWriteErrorHandler::Answer>>("answers");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("questions");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");
    const QString full = QStringLiteral("/dev/full");
    const QString fullMessage =
        QStringLiteral("Can't write log file /dev/full: No space left on device");
    QTest::newRow("abort") << QList{LogWriteErrorHandler::Abort} << false << 1 << full
                           << fullMessage;
    QTest::newRow("ignore") << QList{LogWriteErrorHandler::Ignore} << true << 1 << full
                            << fullMessage;
    QTest::newRow("retry twice, then abort")
        << QList{LogWriteErrorHandler::Retry, LogWriteErrorHandler::Retry,
                 LogWriteErrorHandler::Abort}
        << false << 3 << full << fullMessage;
    QTest::newRow("folder missing")
        << QList{LogWriteErrorHandler::Abort} << false << 1
        << QStringLiteral("/nonexistent-folder/x.LOG")
        << QStringLiteral(
               "Can't write log file /nonexistent-folder/x.LOG: No such file or directory");
}

void RecordingLogTest::writeErrorAsksAbortRetryIgnore() {
    QFETCH(QList<LogWriteErrorHandler::Answer>, answers);
    QFETCH(bool, accepted);
    QFETCH(int, questions);
    QFETCH(QString, path);
    QFETCH(QString, message);
    if (!QFile::exists(QStringLiteral("/dev/full")))
        QSKIP("needs /dev/full to make writes fail");
    ScriptedAnswers handler(answers);
    RecordingLog log(&handler);
    const Outcome started = log.start(path, ExistingFile::Replace);
    QCOMPARE(started.ok(), accepted);
    QCOMPARE(handler.messages.size(), questions);
    QCOMPARE(handler.messages.first(), message);
    // An Abort fails with the reason the operator was shown.
    QCOMPARE(started.errorText(), accepted ? QString() : message);
}

QTEST_GUILESS_MAIN(RecordingLogTest)
#include "test_recording_log.moc"
