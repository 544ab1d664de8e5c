#include "TncFileSender.h"

namespace {
const QByteArray kEndOfMessage = QByteArrayLiteral("\r/EX\r");
}

TncFileSender::TncFileSender(Line line, TncTimer& timer, QObject* parent)
    : QObject(parent), m_line(std::move(line)), m_timer(timer) {
}

void TncFileSender::start(std::unique_ptr<QIODevice> file) {
    if (isRunning()) {
        return;
    }
    m_file = std::move(file);
    m_cancelled = false;
    sendNextBlock();
}

void TncFileSender::sendNextBlock() {
    if (m_cancelled || m_file->atEnd()) {
        beginFinalPause();
        return;
    }
    const QByteArray block = m_file->read(m_line.blockSize);
    if (block.isEmpty()) {
        emit failed(m_file->errorString());
        beginFinalPause();
        return;
    }
    if (Result<> sent = m_line.output(block); !sent) {
        emit failed(sent.errorMessage());
        beginFinalPause();
        return;
    }
    m_state = State::AwaitingDrain;
    if (m_line.outBufferCount() == 0) {
        afterDrain();
    }
}

void TncFileSender::afterDrain() {
    if (m_state == State::AwaitingDrain) {
        m_state = State::Pausing;
        m_timer.start(pauseMilliseconds, [this] { sendNextBlock(); });
    } else if (m_state == State::FinalDrain) {
        sendEndOfMessage();
    }
}

void TncFileSender::beginFinalPause() {
    m_state = State::FinalPause;
    m_timer.start(pauseMilliseconds, [this] {
        m_state = State::FinalDrain;
        if (m_cancelled || m_line.outBufferCount() == 0) {
            sendEndOfMessage();
        }
    });
}

void TncFileSender::sendEndOfMessage() {
    if (Result<> sent = m_line.output(kEndOfMessage); !sent) {
        emit failed(sent.errorMessage());
    }
    finish();
}

void TncFileSender::finish() {
    m_timer.stop();
    m_file.reset();
    m_state = State::Idle;
    m_cancelled = true;
    emit finished();
}

void TncFileSender::cancel() {
    if (!isRunning()) {
        return;
    }
    m_cancelled = true;
    if (m_state == State::AwaitingDrain || m_state == State::FinalDrain) {
        afterDrain();
    }
}

void TncFileSender::abort() {
    if (!isRunning()) {
        return;
    }
    m_timer.stop();
    m_cancelled = true;
    sendEndOfMessage();
}

void TncFileSender::stop() {
    if (isRunning()) {
        finish();
    }
}

void TncFileSender::outputDrained() {
    if (m_state == State::AwaitingDrain || m_state == State::FinalDrain) {
        afterDrain();
    }
}
