#pragma once

#include "PskNetTransmitter.h"

#include <QTimer>
#include <functional>

class PskModem;

// Net control straight over a PSK31 modem, without the terminal: the cycle is QueueText,
// StartTx in the current mode, a wait until TxPending reads 0, then StartRx. Used on the
// user-interface thread; the wait polls the modem from the event loop.
class PskModemNetTransmitter : public PskNetTransmitter {
    Q_OBJECT

public:
    // currentMode gives the mode code to transmit in when a cycle starts.
    PskModemNetTransmitter(PskModem& modem, std::function<int()> currentMode,
                           QObject* parent = nullptr);
    // A running cycle is aborted, so the transmitter is never left keyed.
    ~PskModemNetTransmitter() override;

    void transmitText(const QString& text) override;
    void abortTransmission() override;

private:
    void endCycles();

    PskModem& modem;
    std::function<int()> currentMode;
    QTimer pendingPoll;
    int runningCycles = 0;
};
