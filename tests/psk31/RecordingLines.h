#pragma once

#include "psk31/SerialLines.h"

#include <QStringList>

// Serial lines that write down what is done to them ("open NAME", "RTS 1", "DTR 0", "close").
class RecordingLines : public SerialLines {
public:
    explicit RecordingLines(QStringList& log) : log(log) {}
    Result<> open(const QString& name) override {
        log << "open " + name;
        opened = true;
        return {};
    }
    void close() override {
        log << "close";
        opened = false;
    }
    bool isOpen() const override { return opened; }
    Result<> setRequestToSend(bool on) override {
        log << QStringLiteral("RTS %1").arg(on);
        return {};
    }
    Result<> setDataTerminalReady(bool on) override {
        log << QStringLiteral("DTR %1").arg(on);
        return {};
    }

private:
    QStringList& log;
    bool opened = false;
};
