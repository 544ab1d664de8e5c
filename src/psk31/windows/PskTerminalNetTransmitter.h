#pragma once

#include "psk31/terminal/PskNetTransmitter.h"

class PskTerminalWindow;

// Net control on the air through the PSK31 terminal: its transmit cycles and its received
// characters. The terminal is opened for a transmission when it is not open yet.
class PskTerminalNetTransmitter : public PskNetTransmitter {
    Q_OBJECT

public:
    explicit PskTerminalNetTransmitter(QObject* parent = nullptr);

    quint64 transmitText(const QString& text) override;
    void abortTransmission() override;

private:
    void listenTo(PskTerminalWindow* terminal);
};
