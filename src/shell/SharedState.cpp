#include "SharedState.h"

void SharedState::loadSettings(const QString& settingsFilePath) {
    Settings = OperatorSettings::load(settingsFilePath);
    updateOperatorCall();
}

void SharedState::updateOperatorCall() {
    OperatorCall = Settings.callsign.left(15);
}

QDateTime SharedState::readUtcNow() {
    UtcNow = m_clock->utcNow();
    return UtcNow;
}

SharedState& SharedState::instance() {
    static SharedState state;
    return state;
}

void SharedState::resetForTests() {
    instance() = SharedState();
}
