#pragma once

#include "PskNetTransmitter.h"
#include "PskTransmitCycle.h"

#include <functional>

class PskModem;

// Net control straight over a PSK31 modem, without the terminal, through the terminal's own
// transmit cycle. Used on the user-interface thread.
class PskModemNetTransmitter : public PskNetTransmitter {
    Q_OBJECT

public:
    // currentMode gives the mode code to transmit in when a cycle starts.
    PskModemNetTransmitter(PskModem& modem, std::function<int()> currentMode,
                           QObject* parent = nullptr);
    // A running cycle is aborted, so the transmitter is never left keyed.
    ~PskModemNetTransmitter() override;

    quint64 transmitText(const QString& text) override;
    void abortTransmission() override;

private:
    std::function<int()> currentMode;
    PskTransmitCycle cycle;
};
