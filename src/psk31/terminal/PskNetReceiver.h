#pragma once

#include <QChar>
#include <QString>
#include <optional>

// Picks the net messages out of received PSK31 text, one character at a time: ENQ and a command
// letter open a message, ETB closes it. Check-in ("y"), check-out ("o") and traffic requests
// ("r") collect into a buffer of their own; the other letters carry nothing to act on. Noise may
// eat any character, so ENQ and a letter start that letter's buffer afresh, and a payload that
// is empty, holds a control character or is longer than the fields it comes from is dropped.
// A check-in is sent twice in a row and counts only when the two copies agree, so a damaged
// but printable copy never reaches the net log.
class PskNetReceiver {
public:
    enum class Command { CheckIn, CheckOut, Traffic };
    struct Message {
        Command command;
        QString payload;
    };

    // Longest call sign or tactical name a station sends; a traffic request carries two.
    static constexpr int CallSignFieldLength = 16;

    std::optional<Message> receive(QChar character);

private:
    QString* bufferFor(QChar letter);
    static bool acceptable(Command command, const QString& payload);

    bool afterEnq = false;
    QChar command;
    QString checkInBuffer;
    QString checkOutBuffer;
    QString trafficBuffer;
    // The first copy of a check-in, until the next frame or text.
    std::optional<QString> checkInCopy;
};
