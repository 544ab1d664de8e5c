#include "NetSession.h"

#include "NetTimeText.h"
#include "shell/Clock.h"
#include "shell/SharedState.h"
#include "shell/TextUtilities.h"

NetSession::NetSession(const QString& folder, const Clock& clock)
    : m_files(folder), m_clock(clock) {
}

void NetSession::open() {
    m_state = m_files.readLocked() ? State::Locked : State::NotStarted;
    m_startLine = m_files.readStartLine().value_or(QString());
    m_closeMenuEnabled = true;
}

bool NetSession::readNetSettingsInto(SharedState& shared) const {
    // A previous net's values must not leak into a net whose files are missing.
    shared.UseUtc = m_files.readTimeSetting().value_or(QStringLiteral("0"));
    if (shared.UseUtc != QLatin1String("1")) {
        shared.UseUtc = QStringLiteral("0");
    }
    shared.TimeZoneLabel =
        shared.UseUtc == QLatin1String("1") ? QStringLiteral(" (UTC)") : QStringLiteral(" (LOCAL)");
    shared.CurrentNcs = m_files.readCurrentNetControl().value_or(NetControlRecord{});
    const auto frequency = m_files.readFrequency();
    shared.NetFrequency = frequency.value_or(QString()).left(20);
    return frequency.has_value();
}

QString NetSession::start() {
    const QString error = startAutomatically();
    if (error.isEmpty()) {
        m_closeMenuEnabled = false;
    }
    return error;
}

QString NetSession::startAutomatically() {
    if (m_state == State::Started || m_state == State::Locked) {
        return {};
    }
    const QString error = appendStartEnd(QStringLiteral("Start: "));
    if (!error.isEmpty()) {
        return error;
    }
    m_startLine = m_files.readStartLine().value_or(m_startLine);
    m_state = State::Started;
    return {};
}

QString NetSession::end() {
    if (m_state != State::Started) {
        return {};
    }
    const QString error = appendStartEnd(QStringLiteral("End: "));
    if (!error.isEmpty()) {
        return error;
    }
    m_state = State::Ended;
    m_closeMenuEnabled = true;
    return {};
}

QString NetSession::lock() {
    return m_files.writeLocked(true).errorMessage();
}

QString NetSession::unlock() {
    return m_files.writeLocked(false).errorMessage();
}

QString NetSession::appendStartEnd(const QString& prefix) {
    const QString line = NetTimeText::startEndLine(prefix, m_clock.localNow());
    return m_files.appendStartEndLine(line).errorMessage();
}

NetSession::Controls NetSession::controls() const {
    Controls controls;
    switch (m_state) {
    case State::NotStarted:
    case State::Ended:
        controls.startNet = true;
        controls.closeButton = true;
        controls.closeMenu = true;
        controls.entryOptions = true;
        controls.gridEdits = true;
        break;
    case State::Started:
        controls.addRecord = true;
        controls.endNet = true;
        controls.closeMenu = m_closeMenuEnabled;
        controls.entryOptions = true;
        controls.gridEdits = true;
        break;
    case State::Locked:
        controls.closeButton = true;
        controls.closeMenu = true;
        controls.unlockMenu = true;
        break;
    }
    return controls;
}

QString NetSession::windowCaption() const {
    return QStringLiteral("Quillrun   Version:") + versionText() + QStringLiteral("     ") +
           m_startLine;
}
