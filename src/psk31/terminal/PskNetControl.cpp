#include "PskNetControl.h"

#include "PskNetFrames.h"
#include "PskNetTransmitter.h"
#include "shell/TextUtilities.h"

PskNetControl::PskNetControl(PskNetTransmitter& transmitter, PskNetSettings& settings,
                             QObject* parent)
    : QObject(parent), transmitter(transmitter), settings(settings) {
    connect(&transmitter, &PskNetTransmitter::characterReceived, this, &PskNetControl::receive);
    connect(&transmitter, &PskNetTransmitter::textSent, this, &PskNetControl::textSent);
}

QString PskNetControl::callSign() const {
    return withoutTrailingBlanks(settings.callSign());
}

QString PskNetControl::tactical() const {
    return withoutTrailingBlanks(settings.tactical());
}

QString PskNetControl::script(PskNetScript which) const {
    return withoutTrailingBlanks(settings.script(which));
}

void PskNetControl::send(PskNetCommand command, std::function<void()> whenSent) {
    QString frame;
    switch (command) {
    case PskNetCommand::ActivateNet:
        frame = PskNetFrames::activateNet(script(PskNetScript::NetCall), callSign());
        break;
    case PskNetCommand::CloseNet:
        frame = PskNetFrames::closeNet(script(PskNetScript::Close), callSign());
        break;
    case PskNetCommand::CallAgain:
        frame = PskNetFrames::callAgain(script(PskNetScript::CallAgain), callSign());
        break;
    case PskNetCommand::AllCheckIns:
        frame = PskNetFrames::callForCheckIns(script(PskNetScript::AllCheckIns));
        break;
    case PskNetCommand::NewCheckIns:
        frame = PskNetFrames::callForCheckIns(script(PskNetScript::NewCheckIns));
        break;
    case PskNetCommand::AnyTraffic:
        frame = PskNetFrames::anyTraffic(script(PskNetScript::AnyTraffic));
        break;
    case PskNetCommand::SendCheckIns:
        frame = PskNetFrames::checkInList(callSign(), checkInList.entries());
        break;
    case PskNetCommand::TestOpen:
        frame = PskNetFrames::testOpen();
        break;
    case PskNetCommand::CheckIn:
        frame = PskNetFrames::checkIn(tactical(), callSign());
        break;
    case PskNetCommand::CheckOut:
        frame = PskNetFrames::checkOut(tactical(), callSign());
        break;
    }
    if (whenSent) {
        transmit(frame, [whenSent = std::move(whenSent)](bool) { whenSent(); });
    } else {
        transmit(frame, {});
    }
}

void PskNetControl::sendTrafficRequest(const QString& destination) {
    const QString station = withoutTrailingBlanks(destination).toUpper();
    if (!station.isEmpty()) {
        transmit(PskNetFrames::trafficFor(tactical(), station), {});
    }
}

void PskNetControl::callStation(const QString& destination) {
    const QString station = withoutTrailingBlanks(destination).toUpper();
    if (!station.isEmpty()) {
        transmit(PskNetFrames::callStation(tactical(), station), {});
    }
}

void PskNetControl::checkOutStation(const QString& entry) {
    const QString station = PskNetCheckInList::stationOf(entry);
    if (station.isEmpty()) {
        return;
    }
    // By its text: while the frame goes out the list may change under the selection.
    transmit(PskNetFrames::checkedOut(station), [this, entry](bool onAir) {
        if (onAir) {
            removeCheckIn(entry);
        }
    });
}

void PskNetControl::verifyCheckIn(const QString& entry) {
    const QString station = PskNetCheckInList::stationOf(entry);
    if (!station.isEmpty()) {
        transmit(PskNetFrames::verifyCheckIn(station), {});
    }
}

void PskNetControl::passTraffic(const QString& from, const QString& to, const QString& text) {
    transmit(PskNetFrames::passTraffic(from, to, text), {});
}

void PskNetControl::abort() {
    transmitter.abortTransmission();
}

void PskNetControl::transmit(const QString& frame, std::function<void(bool onAir)> whenSent) {
    const quint64 ticket = transmitter.transmitText(frame);
    if (whenSent) {
        waitingFrames[ticket] = std::move(whenSent);
    }
}

void PskNetControl::textSent(quint64 ticket, bool onAir) {
    const auto waiting = waitingFrames.find(ticket);
    if (waiting == waitingFrames.end()) {
        return;
    }
    const std::function<void(bool)> whenSent = std::move(waiting->second);
    waitingFrames.erase(waiting);
    whenSent(onAir);
}

bool PskNetControl::addCheckIn(const QString& station) {
    const bool added = checkInList.add(station.toUpper());
    if (added) {
        emit checkInsChanged();
    }
    return added;
}

void PskNetControl::removeCheckIn(const QString& entry) {
    if (checkInList.remove(entry)) {
        emit checkInsChanged();
    }
}

void PskNetControl::addTrafficRequest(const QString& from, const QString& to) {
    trafficList.append(from.toUpper() + QLatin1Char('_') + to.toUpper());
    emit trafficRequestsChanged();
}

void PskNetControl::removeTrafficRequest(int row) {
    if (row >= 0 && row < trafficList.size()) {
        trafficList.removeAt(row);
        emit trafficRequestsChanged();
    }
}

void PskNetControl::clearLists() {
    checkInList.clear();
    trafficList.clear();
    emit checkInsChanged();
    emit trafficRequestsChanged();
}

Result<> PskNetControl::editScript(PskNetScript which, const QString& answer) {
    if (!answer.isEmpty()) {
        settings.setScript(which, answer.left(ScriptLength));
    }
    return settings.save();
}

void PskNetControl::receive(QChar character) {
    const std::optional<PskNetReceiver::Message> message = receiver.receive(character);
    if (!message) {
        return;
    }
    switch (message->command) {
    case PskNetReceiver::Command::CheckIn:
        if (checkInList.add(message->payload)) {
            emit checkInsChanged();
            emit checkInReceived(message->payload.toUpper());
        }
        break;
    case PskNetReceiver::Command::CheckOut:
        if (checkInList.markCheckedOut(message->payload)) {
            emit checkInsChanged();
        }
        break;
    case PskNetReceiver::Command::Traffic:
        if (!trafficList.contains(message->payload)) {
            trafficList.append(message->payload);
            emit trafficRequestsChanged();
        }
        break;
    }
}
