#pragma once

#include "psk31/terminal/PskNetFrames.h"
#include "psk31/terminal/PskNetSettings.h"
#include "psk31/terminal/PskNetTransmitter.h"

#include <QMap>
#include <QStringList>

// PSK31 settings held in memory, blank-padded as the settings file holds them; counts the writes.
class MemoryPskNetSettings : public PskNetSettings {
public:
    QString call = QStringLiteral("N0NCS           ");
    QString tacticalName = QStringLiteral("N2TEST          ");
    QMap<PskNetScript, QString> scripts;
    int saves = 0;
    bool saveFails = false;

    QString callSign() const override { return call; }
    QString tactical() const override { return tacticalName; }
    QString script(PskNetScript which) const override { return scripts.value(which); }
    void setScript(PskNetScript which, const QString& text) override { scripts[which] = text; }
    Result<> save() override {
        ++saves;
        if (saveFails) {
            return Failure(QStringLiteral("The disk is full."));
        }
        return {};
    }
};

// Keeps what is sent and reports the oldest send gone out when the test says so; received text
// is written with "<" for ENQ and ">" for ETB.
class RecordingTransmitter : public PskNetTransmitter {
public:
    QStringList sent;
    QList<quint64> running;

    quint64 transmitText(const QString& text) override {
        sent << spelled(text);
        running << ++lastTicket;
        return lastTicket;
    }
    void abortTransmission() override {
        while (!running.isEmpty()) {
            emit textSent(running.takeFirst(), false);
        }
    }
    void endCycle() { emit textSent(running.takeFirst(), true); }
    void receive(const QString& text) {
        for (QChar character : text) {
            if (character == QLatin1Char('<')) {
                character = QChar(PskNetFrames::Enq);
            } else if (character == QLatin1Char('>')) {
                character = QChar(PskNetFrames::Etb);
            }
            emit characterReceived(character);
        }
    }
    static QString spelled(const QString& frame) {
        QString text = frame;
        text.replace(QChar(PskNetFrames::Enq), QLatin1Char('<'));
        text.replace(QChar(PskNetFrames::Etb), QLatin1Char('>'));
        return text;
    }

private:
    quint64 lastTicket = 0;
};
