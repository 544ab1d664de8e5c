#include "PskNetReceiver.h"

#include "PskNetFrames.h"
#include "PskReceiveRules.h"

#include <algorithm>

namespace {
bool isControl(QChar character) {
    return character.unicode() < 32 || character.unicode() == 127;
}

} // namespace

QString* PskNetReceiver::bufferFor(QChar letter) {
    switch (letter.unicode()) {
    case u'y':
        return &checkInBuffer;
    case u'o':
        return &checkOutBuffer;
    case u'r':
        return &trafficBuffer;
    default:
        return nullptr;
    }
}

std::optional<PskNetReceiver::Message> PskNetReceiver::receive(QChar character) {
    if (character == QChar(PskReceiveRules::Backspace)) {
        return std::nullopt;
    }
    if (character != QLatin1Char('\r') && character != QLatin1Char('\n')) {
        if (afterEnq) {
            command = character;
            if (QString* fresh = bufferFor(command)) {
                fresh->clear();
            }
        }
        afterEnq = character == QChar(PskNetFrames::Enq);
    }
    QString* buffer = bufferFor(command);
    if (buffer == nullptr) {
        // Only the opening of the second copy may stand between two copies of a check-in.
        if (!afterEnq && character != QLatin1Char('\r') && character != QLatin1Char('\n')) {
            checkInCopy.reset();
        }
        return std::nullopt;
    }
    if (character != QChar(PskNetFrames::Etb)) {
        buffer->append(character);
        return std::nullopt;
    }
    const Command received = command == QLatin1Char('y')   ? Command::CheckIn
                             : command == QLatin1Char('o') ? Command::CheckOut
                                                           : Command::Traffic;
    // The command letter leads the buffer.
    const QString payload = buffer->mid(1);
    command = QChar();
    buffer->clear();
    if (!acceptable(received, payload)) {
        checkInCopy.reset();
        return std::nullopt;
    }
    if (received == Command::CheckIn) {
        const bool agreed = checkInCopy == payload;
        checkInCopy = agreed ? std::nullopt : std::optional<QString>(payload);
        if (!agreed) {
            return std::nullopt;
        }
    } else {
        checkInCopy.reset();
    }
    return Message{received, payload};
}

bool PskNetReceiver::acceptable(Command command, const QString& payload) {
    const int longest =
        command == Command::Traffic ? 2 * CallSignFieldLength + 1 : CallSignFieldLength;
    if (payload.isEmpty() || payload.size() > longest) {
        return false;
    }
    return std::none_of(payload.cbegin(), payload.cend(), isControl);
}
