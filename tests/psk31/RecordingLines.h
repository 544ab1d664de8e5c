#pragma once

#include "psk31/SerialLines.h"

#include <QStringList>

// Serial lines that write down what is done to them ("open NAME", "RTS 1", "DTR 0", "close") and
// behave as a real port does: opening it raises both lines, as the system does.
class RecordingLines : public SerialLines {
public:
    explicit RecordingLines(QStringList& log) : log(log) {}
    Result<> open(const QString& name) override {
        log << "open " + name;
        opened = true;
        requestToSend = dataTerminalReady = true;
        return {};
    }
    void close() override {
        log << "close";
        opened = false;
    }
    bool isOpen() const override { return opened; }
    Result<> setRequestToSend(bool on) override {
        log << QStringLiteral("RTS %1").arg(on);
        requestToSend = on;
        return {};
    }
    Result<> setDataTerminalReady(bool on) override {
        log << QStringLiteral("DTR %1").arg(on);
        dataTerminalReady = on;
        return {};
    }
    // "RTS DTR" with the lines that are set, "-" for each that is not.
    QString state() const {
        return QStringLiteral("%1 %2").arg(requestToSend ? "RTS" : "-",
                                           dataTerminalReady ? "DTR" : "-");
    }

private:
    QStringList& log;
    bool opened = false;
    bool requestToSend = false;
    bool dataTerminalReady = false;
};
