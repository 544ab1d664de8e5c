#pragma once

#include "NetFolderFiles.h"

#include <QString>

class Clock;
struct SharedState;

// One open net: whether it is started, ended or locked, and what each of the net window's
// commands may do in that state. Starts and ends are appended to start.net in local time.
class NetSession {
public:
    enum class State { NotStarted, Started, Ended, Locked };

    struct Controls {
        bool startNet = false;
        bool addRecord = false;
        bool endNet = false;
        bool closeButton = false;
        bool closeMenu = false;
        bool unlockMenu = false;
        bool entryOptions = false;
        bool gridEdits = false;
    };

    NetSession(const QString& folder, const Clock& clock);

    // Reads the lock flag and the first start line. A net always opens not started, or locked.
    void open();

    // Reads net.inf, ncs.net and freq.inf into the shared state, as opening a net does. A
    // missing file counts as local time, the operator as net control, no frequency.
    // Returns false when freq.inf could not be read.
    bool readNetSettingsInto(SharedState& shared) const;

    // Each returns an empty text on success, else a message for the operator; on failure the
    // state is unchanged. The automatic start (from check-in entry) leaves the Close menu as
    // it was.
    QString start();
    QString startAutomatically();
    QString end();
    QString lock();
    QString unlock();

    State state() const { return m_state; }
    Controls controls() const;
    QString startLine() const { return m_startLine; }
    // "Quillrun   Version:2.2.9     <start line>"
    QString windowCaption() const;
    const NetFolderFiles& files() const { return m_files; }

private:
    QString appendStartEnd(const QString& prefix);

    NetFolderFiles m_files;
    const Clock& m_clock;
    State m_state = State::NotStarted;
    QString m_startLine;
    bool m_closeMenuEnabled = true;
};
