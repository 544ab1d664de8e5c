#include "PskModemNetTransmitter.h"

#include "PskReceiveRules.h"
#include "psk31/PskModem.h"

#include <utility>

PskModemNetTransmitter::PskModemNetTransmitter(PskModem& modem, std::function<int()> currentMode,
                                               QObject* parent)
    : PskNetTransmitter(parent), currentMode(std::move(currentMode)), cycle(modem) {
    connect(&cycle, &PskTransmitCycle::textSent, this, &PskNetTransmitter::textSent);
    connect(&modem, &PskModem::OnRxChar, this, [this](int code) {
        if (code != PskReceiveRules::Backspace)
            emit characterReceived(QChar(code));
    });
}

PskModemNetTransmitter::~PskModemNetTransmitter() {
    disconnect(&cycle, nullptr, this, nullptr);
    if (cycle.waiting())
        cycle.abort();
}

quint64 PskModemNetTransmitter::transmitText(const QString& text) {
    return cycle.transmitText(text, currentMode());
}

void PskModemNetTransmitter::abortTransmission() {
    cycle.abort();
}
