#include "PskModemNetTransmitter.h"

#include "psk31/PskModem.h"

#include <utility>

namespace {

constexpr int Backspace = 8;
constexpr int PollMilliseconds = 20;

} // namespace

PskModemNetTransmitter::PskModemNetTransmitter(PskModem& modem, std::function<int()> currentMode,
                                               QObject* parent)
    : PskNetTransmitter(parent), modem(modem), currentMode(std::move(currentMode)) {
    pendingPoll.setInterval(PollMilliseconds);
    connect(&pendingPoll, &QTimer::timeout, this, [this] {
        if (this->modem.TxPending() == 0) {
            endCycles();
        }
    });
    connect(&modem, &PskModem::OnRxChar, this, [this](int code) {
        if (code != Backspace) {
            emit characterReceived(QChar(code));
        }
    });
}

PskModemNetTransmitter::~PskModemNetTransmitter() {
    if (runningCycles > 0) {
        modem.AbortTx();
    }
}

void PskModemNetTransmitter::transmitText(const QString& text) {
    modem.QueueText(text);
    modem.StartTx(currentMode());
    ++runningCycles;
    pendingPoll.start();
}

void PskModemNetTransmitter::abortTransmission() {
    modem.AbortTx();
    if (runningCycles > 0) {
        endCycles();
    }
}

void PskModemNetTransmitter::endCycles() {
    pendingPoll.stop();
    modem.StartRx();
    // A cycle started by one of these signals is a new one and keeps its own count.
    for (int ended = std::exchange(runningCycles, 0); ended > 0; --ended) {
        emit transmitCycleEnded();
    }
}
