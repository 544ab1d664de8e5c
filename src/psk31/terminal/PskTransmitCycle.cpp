#include "PskTransmitCycle.h"

#include "psk31/PskModem.h"

namespace {
constexpr int PollMilliseconds = 50;
} // namespace

PskTransmitCycle::PskTransmitCycle(PskModem& modem, QObject* parent)
    : QObject(parent), modem(modem) {
    pollTimer.setInterval(PollMilliseconds);
    connect(&pollTimer, &QTimer::timeout, this, &PskTransmitCycle::checkSent);
    connect(&modem, &PskModem::OnTxState, this, &PskTransmitCycle::transmitterStateChanged);
}

void PskTransmitCycle::transmitText(const QString& text, int mode) {
    if (state == State::Ending) {
        heldText += text;
        heldMode = mode;
        return;
    }
    start(text, mode);
}

void PskTransmitCycle::start(const QString& text, int mode) {
    modem.QueueText(text);
    modem.StartTx(mode);
    finishWhenSent();
}

void PskTransmitCycle::finishWhenSent() {
    if (state != State::Idle)
        return;
    state = State::Sending;
    pollTimer.start();
}

void PskTransmitCycle::checkSent() {
    if (state != State::Sending || modem.TxPending() != 0)
        return;
    pollTimer.stop();
    modem.StartRx();
    state = modem.transmitting() ? State::Ending : State::Idle;
    emit cycleEnded();
}

void PskTransmitCycle::abort() {
    const bool wasWaiting = state == State::Sending;
    heldText.clear();
    pollTimer.stop();
    state = State::Idle;
    modem.AbortTx();
    if (wasWaiting)
        emit cycleEnded();
}

void PskTransmitCycle::transmitterStateChanged(int transmitterState) {
    if (transmitterState != 0 || state != State::Ending)
        return;
    state = State::Idle;
    if (heldText.isEmpty())
        return;
    const QString text = std::exchange(heldText, QString());
    start(text, heldMode);
}
