#include "NetSession.h"

#include "NetStore.h"
#include "NetTimeText.h"
#include "shell/Clock.h"
#include "shell/SharedState.h"
#include "shell/TextUtilities.h"

NetSession::NetSession(NetStore& net, const Clock& clock) : m_net(net), m_clock(clock) {
}

void NetSession::open() {
    m_state = m_net.locked() ? State::Locked : State::NotStarted;
    m_startLine = m_net.firstStartLine().value_or(QString());
    m_closeMenuEnabled = true;
}

bool NetSession::readNetSettingsInto(SharedState& shared) const {
    // A previous net's values must not leak into a net whose files are missing.
    shared.setUseUtc(m_net.usesUtc().value_or(false));
    shared.TimeZoneLabel = shared.useUtc() ? QStringLiteral(" (UTC)") : QStringLiteral(" (LOCAL)");
    shared.CurrentNcs = m_net.currentNetControl().value_or(NetControlRecord{});
    const auto frequency = m_net.frequency();
    shared.NetFrequency = frequency.value_or(QString()).left(20);
    return frequency.has_value();
}

Result<> NetSession::start() {
    Result<> started = startAutomatically();
    if (started.ok()) {
        m_closeMenuEnabled = false;
    }
    return started;
}

Result<> NetSession::startAutomatically() {
    if (m_state == State::Started || m_state == State::Locked) {
        return {};
    }
    if (Result<> written = appendStartEnd(QStringLiteral("Start: ")); !written.ok()) {
        return written;
    }
    m_startLine = m_net.firstStartLine().value_or(m_startLine);
    m_state = State::Started;
    return {};
}

Result<> NetSession::end() {
    if (m_state != State::Started) {
        return {};
    }
    if (Result<> written = appendStartEnd(QStringLiteral("End: ")); !written.ok()) {
        return written;
    }
    m_state = State::Ended;
    m_closeMenuEnabled = true;
    return {};
}

Result<> NetSession::lock() {
    return m_net.setLocked(true);
}

Result<> NetSession::unlock() {
    return m_net.setLocked(false);
}

Result<> NetSession::appendStartEnd(const QString& prefix) {
    return m_net.appendStartEndLine(NetTimeText::startEndLine(prefix, m_clock.localNow()));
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
