#include "ManualTncTimer.h"
#include "PseudoTerminalPair.h"
#include "tnc/CommPort.h"
#include "tnc/TncFileSender.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTest>

// Paced file sending: each block waits for an empty transmit buffer and 3 seconds; the
// message ends with CR "/EX" CR.
class TestTncFileSender : public QObject {
    Q_OBJECT

    // A port whose transmit buffer empties only when the test says so.
    struct FakeLine {
        QList<QByteArray> sent;
        qint64 queued = 0;
        bool failing = false;
        TncFileSender::Line line(int blockSize) {
            return {[this](const QByteArray& bytes) -> Result<> {
                        if (failing) {
                            return Failure(QStringLiteral("write failed"));
                        }
                        sent << bytes;
                        queued += bytes.size();
                        return {};
                    },
                    [this] { return queued; }, blockSize};
        }
    };

    static std::unique_ptr<QIODevice> fileOf(const QByteArray& bytes) {
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(bytes);
        buffer->open(QIODevice::ReadOnly);
        return buffer;
    }

    // Empties the buffer and ends the 3-second pause that follows.
    static void drainAndPause(FakeLine& fake, TncFileSender& sender, ManualTncTimer& timer) {
        fake.queued = 0;
        sender.outputDrained();
        QCOMPARE(timer.milliseconds(), TncFileSender::pauseMilliseconds);
        timer.fire();
    }

private slots:
    void sendsBlocksOfTheBufferSize_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QList<QByteArray>>("blocks");
        QTest::newRow("empty") << QByteArray() << QList<QByteArray>{};
        QTest::newRow("one block") << QByteArray("abcd") << QList<QByteArray>{"abcd"};
        QTest::newRow("one byte more") << QByteArray("abcde") << QList<QByteArray>{"abcd", "e"};
        QTest::newRow("short") << QByteArray("ab") << QList<QByteArray>{"ab"};
    }
    void sendsBlocksOfTheBufferSize() {
        QFETCH(QByteArray, file);
        QFETCH(QList<QByteArray>, blocks);
        FakeLine fake;
        ManualTncTimer timer;
        TncFileSender sender(fake.line(4), timer);
        QSignalSpy finished(&sender, &TncFileSender::finished);
        sender.start(fileOf(file));
        for (const QByteArray& block : blocks) {
            QCOMPARE(fake.sent.last(), block);
            // No next block while the buffer still holds this one.
            QVERIFY(!timer.isWaiting());
            drainAndPause(fake, sender, timer);
        }
        QCOMPARE(fake.sent.size(), blocks.size());
        // The final pause, then the end of the message.
        QCOMPARE(timer.milliseconds(), TncFileSender::pauseMilliseconds);
        QVERIFY(finished.isEmpty());
        timer.fire();
        QCOMPARE(fake.sent.last(), QByteArray("\r/EX\r"));
        QCOMPARE(finished.size(), 1);
        QVERIFY(!sender.isRunning());
    }

    void cancelEndsTheBlocksButNotTheMessage() {
        FakeLine fake;
        ManualTncTimer timer;
        TncFileSender sender(fake.line(2), timer);
        QSignalSpy finished(&sender, &TncFileSender::finished);
        sender.start(fileOf("aabbcc"));
        QCOMPARE(fake.sent, QList<QByteArray>{"aa"});
        // Cancelled while the block is still queued: no more waiting for it.
        sender.cancel();
        timer.fire();
        QCOMPARE(fake.sent, QList<QByteArray>{"aa"});
        QVERIFY(finished.isEmpty());
        timer.fire();
        QCOMPARE(fake.sent, (QList<QByteArray>{"aa", "\r/EX\r"}));
        QCOMPARE(finished.size(), 1);
    }

    void endOfMessageWaitsForAnEmptyBuffer() {
        FakeLine fake;
        ManualTncTimer timer;
        TncFileSender sender(fake.line(8), timer);
        sender.start(fileOf("abc"));
        drainAndPause(fake, sender, timer);
        fake.queued = 5; // a key typed during the final pause
        timer.fire();
        QCOMPARE(fake.sent.size(), 1);
        fake.queued = 0;
        sender.outputDrained();
        QCOMPARE(fake.sent.last(), QByteArray("\r/EX\r"));
    }

    void failedBlockStillEndsTheMessage() {
        FakeLine fake;
        fake.failing = true;
        ManualTncTimer timer;
        TncFileSender sender(fake.line(8), timer);
        QSignalSpy failed(&sender, &TncFileSender::failed);
        QSignalSpy finished(&sender, &TncFileSender::finished);
        sender.start(fileOf("abc"));
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toString(), QStringLiteral("write failed"));
        fake.failing = false;
        timer.fire();
        QCOMPARE(fake.sent, QList<QByteArray>{"\r/EX\r"});
        QCOMPARE(finished.size(), 1);
    }

    void abortEndsAtOnce() {
        FakeLine fake;
        ManualTncTimer timer;
        TncFileSender sender(fake.line(2), timer);
        QSignalSpy finished(&sender, &TncFileSender::finished);
        sender.start(fileOf("aabbcc"));
        sender.abort();
        QCOMPARE(fake.sent, (QList<QByteArray>{"aa", "\r/EX\r"}));
        QCOMPARE(finished.size(), 1);
        QVERIFY(!timer.isWaiting());
        sender.abort();
        QCOMPARE(finished.size(), 1);
    }

    void reachesTheTncThroughAPort() {
        PseudoTerminalPair pair;
        QVERIFY(pair.start());
        CommPort port;
        QVERIFY(port.setCommPort(pair.portPath()));
        QVERIFY(port.setOpen(true));
        ManualTncTimer timer;
        TncFileSender sender({[&port](const QByteArray& bytes) { return port.output(bytes); },
                              [&port] { return port.outBufferCount(); }, 3},
                             timer);
        connect(&port, &CommPort::outputDrained, &sender, &TncFileSender::outputDrained);
        sender.start(fileOf("SP W1AW\rHello\r"));
        while (sender.isRunning()) {
            QTRY_VERIFY(timer.isWaiting());
            timer.fire();
        }
        QCOMPARE(pair.peerReceived(19), QByteArray("SP W1AW\rHello\r\r/EX\r"));
    }
};

QTEST_GUILESS_MAIN(TestTncFileSender)
#include "test_tnc_file_sender.moc"
