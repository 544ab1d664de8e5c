#pragma once

#include "Clock.h"
#include "OperatorSettings.h"

#include <QDateTime>
#include <QString>

#include <memory>

// The program-wide state the windows share while quillrun runs, under the names the rest of
// the program uses for it. One instance, owned by the application; UI thread only.
struct NetControlRecord {
    QString callsign; // width 12
    QString time;     // width 30
};

struct SharedState {
    OperatorSettings Settings;
    QString OperatorCall;      // first 15 characters of Settings.callsign
    QString NetFolder;         // open net folder, ending with the platform separator; empty when none
    qint16 NextMessageNumber = 0;
    QString NetFrequency;      // width 20
    QString TimeZoneLabel;     // " (UTC)" or " (LOCAL)"
    NetControlRecord CurrentNcs;
    QString CommentCall;       // width 12
    QDateTime UtcNow;          // filled from the clock whenever a UTC time is needed
    QString TrafficEntryMode = QStringLiteral("0");
    int ScreenWidthPx = 0;
    int ScreenHeightPx = 0;
    qint32 SelectedMessageId = 0;
    int UnsentTrafficCount = 0;
    QString ScriptPath; // script document last opened or saved in this run; empty at start

    // Reads the settings file into Settings and sets OperatorCall.
    void loadSettings(const QString& settingsFilePath);
    // Sets OperatorCall from Settings.callsign.
    void updateOperatorCall();

    // Whether the open net keeps its times in UTC rather than local time.
    bool useUtc() const { return m_useUtc; }
    void setUseUtc(bool useUtc) { m_useUtc = useUtc; }

    const Clock& clock() const { return *m_clock; }
    void setClock(std::unique_ptr<Clock> clock) { m_clock = std::move(clock); }
    // Reads the UTC clock into UtcNow and returns it.
    QDateTime readUtcNow();

    static SharedState& instance();
    // Tests start each case from a fresh state.
    static void resetForTests();

private:
    bool m_useUtc = false;
    std::unique_ptr<Clock> m_clock = std::make_unique<SystemClock>();
};
