#include "recorder/RecordingLog.h"
#include "recorder/WavFileWriter.h"
#include "support/SmallDisk.h"

#include <QtTest>
#include <functional>

namespace {
// Answers each failed log write as the operator would, after a step the test chooses.
class ScriptedLogErrors final : public LogWriteErrorHandler {
public:
    explicit ScriptedLogErrors(std::function<Answer()> answer) : m_answer(std::move(answer)) {}
    Answer logWriteFailed(const QString& message) override {
        messages << message;
        return m_answer();
    }
    QStringList messages;

private:
    std::function<Answer()> m_answer;
};

Transmission transmissionAt(int second) {
    return {QDateTime(QDate(2026, 12, 13), QTime(20, 0, second)), 8000 * 3, 8000 * second, 8000};
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class VoxletFaultsTest : public QObject {
    Q_OBJECT

private slots:
    // The disk fills in the middle of a log line; the operator frees space and retries.
    void aLogLineCutByAFullDiskIsFinishedOnceOnRetry() {
        SMALL_DISK_OR_SKIP(disk, 64 * 1024);
        ScriptedLogErrors errors([&disk] {
            disk.freeSpace();
            return LogWriteErrorHandler::Retry;
        });
        RecordingLog log(&errors);
        const QString path = disk.filePath(QStringLiteral("SCAN.LOG"));
        QVERIFY(log.start(path));
        disk.fill();

        QByteArray expected = RecordingLog::headerText().toLatin1();
        // The log's first page holds about seventy lines; the line that crosses into the next
        // page meets the full disk.
        for (int second = 0; errors.messages.isEmpty() && second < 200; ++second) {
            const QString line = RecordingLog::lineFor(transmissionAt(second));
            QVERIFY(log.add(line));
            expected += line.toLatin1();
        }
        log.close();

        QCOMPARE(errors.messages.size(), 1);
        QVERIFY2(errors.messages.first().contains(QDir::toNativeSeparators(path) +
                                                  QStringLiteral(": No space left on device")),
                 qPrintable(errors.messages.first()));
        QCOMPARE(bytesOf(path), expected);
    }

    // Abort stops the recording's log and says so; the lines before stay as they were.
    void abortOnAFullDiskKeepsTheEarlierLines() {
        SMALL_DISK_OR_SKIP(disk, 64 * 1024);
        ScriptedLogErrors errors([] { return LogWriteErrorHandler::Abort; });
        RecordingLog log(&errors);
        const QString path = disk.filePath(QStringLiteral("SCAN.LOG"));
        QVERIFY(log.start(path));
        QVERIFY(log.add(RecordingLog::lineFor(transmissionAt(1))));
        const QByteArray before = bytesOf(path);
        disk.fill();
        bool added = true;
        for (int second = 2; added && second < 200; ++second) {
            added = log.add(RecordingLog::lineFor(transmissionAt(second))).ok();
        }
        log.close();
        QVERIFY(!added);
        QVERIFY(bytesOf(path).startsWith(before));
    }

    void aReadOnlyDiskRefusesTheRecordingAndItsLog() {
        SMALL_DISK_OR_SKIP(disk, 64 * 1024);
        QVERIFY(disk.setReadOnly(true));
        const QString wavPath = disk.filePath(QStringLiteral("SCAN.WAV"));
        WavFileWriter writer(WaveFormat::pcm(8000, 1, 16), nullptr);
        const Outcome opened = writer.open(wavPath);
        QVERIFY2(!opened && opened.errorText().contains(QDir::toNativeSeparators(wavPath)) &&
                     opened.errorText().contains(QLatin1String("Read-only file system")),
                 qPrintable(opened.errorText()));

        ScriptedLogErrors errors([] { return LogWriteErrorHandler::Abort; });
        RecordingLog log(&errors);
        QVERIFY(!log.start(RecordingLog::pathFor(wavPath)));
        QCOMPARE(errors.messages.size(), 1);
        QVERIFY2(errors.messages.first().contains(QLatin1String("Read-only file system")),
                 qPrintable(errors.messages.first()));

        QVERIFY(disk.setReadOnly(false));
        QVERIFY(writer.open(wavPath).ok());
        writer.finish();
        QVERIFY(log.start(RecordingLog::pathFor(wavPath)));
    }
};

QTEST_GUILESS_MAIN(VoxletFaultsTest)
#include "test_voxlet_faults.moc"
