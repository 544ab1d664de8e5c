#pragma once

#include "TncTimer.h"
#include "shell/Result.h"

#include <QByteArray>
#include <QIODevice>
#include <QObject>
#include <functional>
#include <memory>

// Sends a text file to the TNC in paced blocks, so that the TNC's buffer never overflows: each
// block waits until the port's transmit buffer is empty and then 3 seconds more. After the last
// block (or a cancel, or a block that failed) come 3 seconds, an empty transmit buffer and the
// line CR "/EX" CR that ends the message. Every wait returns to the event loop, so received
// text and typed keys keep flowing during a send. UI thread only.
class TncFileSender : public QObject {
    Q_OBJECT
public:
    // The port the file goes to.
    struct Line {
        std::function<Result<>(const QByteArray&)> output;
        std::function<qint64()> outBufferCount;
        int blockSize = 512;
    };
    static constexpr int pauseMilliseconds = 3000;

    TncFileSender(Line line, TncTimer& timer, QObject* parent = nullptr);

    // Sends the opened file; the sender closes it when the send ends.
    void start(std::unique_ptr<QIODevice> file);
    bool isRunning() const { return m_state != State::Idle; }

    // Ends the block loop; the final pause and the "/EX" line still follow.
    void cancel();
    // Ends the send at once with the "/EX" line (the window is closing or the port changing).
    void abort();
    // Ends the send at once and sends nothing more: the port has gone.
    void stop();
    // The port's transmit buffer has just become empty.
    void outputDrained();

signals:
    // A block, the file or the "/EX" line could not be read or sent.
    void failed(const QString& message);
    void finished();

private:
    enum class State { Idle, AwaitingDrain, Pausing, FinalPause, FinalDrain };

    void sendNextBlock();
    void afterDrain();
    void beginFinalPause();
    void sendEndOfMessage();
    void finish();

    Line m_line;
    TncTimer& m_timer;
    std::unique_ptr<QIODevice> m_file;
    State m_state = State::Idle;
    bool m_cancelled = false;
};
