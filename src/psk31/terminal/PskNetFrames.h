#pragma once

#include <QString>
#include <QStringList>

// The PSK31 net frames, byte for byte. A frame opens with ENQ and a command letter and closes
// with ETB; stations that do not know the frames simply show them. Every piece of text that goes
// into a frame (settings texts, typed names, list entries) has ENQ and ETB removed, so a payload
// can never open or close a frame of its own.
class PskNetFrames {
public:
    static constexpr char16_t Enq = 5;
    static constexpr char16_t Etb = 23;

    static QString activateNet(const QString& netCall, const QString& callSign);
    static QString closeNet(const QString& closeText, const QString& callSign);
    static QString callAgain(const QString& callAgainText, const QString& callSign);
    // All Checkin and New checkins: the same frame around their own texts.
    static QString callForCheckIns(const QString& scriptText);
    static QString anyTraffic(const QString& anyTrafficText);
    static QString checkInList(const QString& callSign, const QStringList& entries);
    static QString testOpen();
    static QString checkIn(const QString& tactical, const QString& callSign);
    static QString checkOut(const QString& tactical, const QString& callSign);
    static QString trafficFor(const QString& tactical, const QString& destination);
    static QString callStation(const QString& tactical, const QString& destination);
    static QString checkedOut(const QString& name);
    static QString verifyCheckIn(const QString& name);
    static QString passTraffic(const QString& from, const QString& to, const QString& text);

    // The text with ENQ and ETB taken out.
    static QString payload(const QString& text);
};
