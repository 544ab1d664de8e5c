#pragma once

#include "PskNetCheckInList.h"
#include "PskNetReceiver.h"
#include "PskNetSettings.h"
#include "shell/Result.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <map>

class PskNetTransmitter;

// The frames a station's buttons send in a PSK31 net, one transmit cycle each.
enum class PskNetCommand {
    ActivateNet,
    CloseNet,
    CallAgain,
    AllCheckIns,
    NewCheckIns,
    AnyTraffic,
    SendCheckIns,
    TestOpen,
    CheckIn,
    CheckOut
};

// PSK31 net control: builds and sends the net frames, keeps the check-in and traffic lists of
// the net control station and acts on the check-ins, check-outs and traffic requests received.
// The receiver lives as long as this object; the lists start empty with each net control window.
// Used on the user-interface thread.
class PskNetControl : public QObject {
    Q_OBJECT

public:
    static constexpr int ScriptLength = 255;

    PskNetControl(PskNetTransmitter& transmitter, PskNetSettings& settings,
                  QObject* parent = nullptr);

    // Sends the command's frame; whenSent runs once that frame has gone out or was thrown away.
    void send(PskNetCommand command, std::function<void()> whenSent = {});
    // Member frames to the station typed; nothing is sent for an empty one.
    void sendTrafficRequest(const QString& destination);
    void callStation(const QString& destination);
    // Net control frames about a check-in list entry; nothing is sent for an empty station.
    // The checked-out entry leaves the list once its frame has gone out.
    void checkOutStation(const QString& entry);
    void verifyCheckIn(const QString& entry);
    void passTraffic(const QString& from, const QString& to, const QString& text);
    void abort();

    const PskNetCheckInList& checkIns() const { return checkInList; }
    const QStringList& trafficRequests() const { return trafficList; }
    // A check-in the operator adds by hand, in upper case; false when already listed.
    bool addCheckIn(const QString& station);
    void removeCheckIn(const QString& entry);
    void addTrafficRequest(const QString& from, const QString& to);
    void removeTrafficRequest(int row);
    void clearLists();

    // A script text without its trailing blanks.
    QString script(PskNetScript which) const;
    // A non-empty answer becomes the script (cut to its field); the settings are written either
    // way.
    Result<> editScript(PskNetScript which, const QString& answer);

signals:
    void checkInsChanged();
    void trafficRequestsChanged();
    // A station checked in over the air and was not listed yet: its call in upper case, for the
    // open net's log.
    void checkInReceived(const QString& callsign);

private:
    // whenSent learns whether the frame went out.
    void transmit(const QString& frame, std::function<void(bool onAir)> whenSent);
    void textSent(quint64 ticket, bool onAir);
    void receive(QChar character);
    QString callSign() const;
    QString tactical() const;

    PskNetTransmitter& transmitter;
    PskNetSettings& settings;
    PskNetReceiver receiver;
    PskNetCheckInList checkInList;
    QStringList trafficList;
    // What to do when each frame waiting to go out has gone, by ticket.
    std::map<quint64, std::function<void(bool onAir)>> waitingFrames;
};
