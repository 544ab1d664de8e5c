#include "PskModem.h"

#include "shell/Windows1252.h"

#include <algorithm>

namespace {
// Full scale less a margin, so the sound card never clips and adds intermodulation.
constexpr double FullLevel = 0.9;
constexpr int MaximumLevel = 1000;
} // namespace

PskModem::PskModem(std::unique_ptr<SerialLines> pttLines, QObject* parent)
    : QObject(parent), pttLine(std::move(pttLines)) {
    receiver.onCharacter = [this](int code) { emit OnRxChar(code); };
    receiver.onImd = [this](int value) { emit OnImd(value); };
    transmitter.setFrequency(transmitFrequency);
    setAudioLevel(audioLevel);
    connect(&pttLine, &PttLine::failed, this, &PskModem::pttFailed);
    connect(&pttLine, &PttLine::watchdogExpired, this, [this] {
        const QString notSent = unsentText();
        AbortTx();
        emit watchdogStopped(pttLine.watchdogSeconds(), notSent);
    });
}

PskModem::~PskModem() {
    pttLine.close();
}

void PskModem::StartTx(int mode) {
    if (keyed)
        return;
    std::unique_lock lock(transmitLock);
    if (mode == TuneMode) {
        transmitter.startTune();
    } else {
        const int chosen = (mode == int(PskMode::Bpsk31) || mode == int(PskMode::Qpsk63))
                               ? mode
                               : int(receiver.mode());
        transmitter.start(static_cast<PskMode>(chosen));
    }
    keyed = true;
    rendering = true;
    lock.unlock();
    pttLine.key();
    emit OnTxState(1);
    emit transmitStarted();
}

void PskModem::StartRx() {
    if (!keyed)
        return;
    const std::lock_guard lock(transmitLock);
    transmitter.finish((QStringLiteral(" DE ") + callSign.trimmed()).toLatin1());
}

void PskModem::AbortTx() {
    const bool wasKeyed = keyed;
    const QString notSent = unsentText();
    {
        const std::lock_guard lock(transmitLock);
        transmitter.abort();
        rendering = false;
    }
    if (wasKeyed || !notSent.isEmpty())
        emit transmitAborted(notSent);
    endTransmission();
}

void PskModem::endTransmission() {
    pttLine.release();
    if (!keyed)
        return;
    keyed = false;
    receiver.restart();
    emit OnTxState(0);
}

void PskModem::QueueChar(int code, bool) {
    const std::lock_guard lock(transmitLock);
    transmitter.queue(static_cast<quint8>(code & 0xFF));
}

void PskModem::QueueText(const QString& text) {
    const std::lock_guard lock(transmitLock);
    for (const char code : Windows1252::encode(text))
        transmitter.queue(static_cast<quint8>(code));
}

void PskModem::SetPtt(int port, int line) {
    if (Result<> selected = pttLine.select(port, line); !selected)
        emit pttFailed(selected.errorMessage());
}

int PskModem::AfcLimit(int) const {
    return afcLimit;
}
void PskModem::setAfcLimit(int, int limit) {
    afcLimit = limit;
    receiver.setAfcLimit(limit);
}
bool PskModem::ChannelOn(int) const {
    return channelOn;
}
void PskModem::setChannelOn(int, bool on) {
    channelOn = on;
}
int PskModem::RxFrequency(int) const {
    return static_cast<int>(std::lround(receiver.frequency()));
}
void PskModem::setRxFrequency(int, int hertz) {
    receiver.setFrequency(clamped(hertz));
}
int PskModem::Mode(int) const {
    return int(receiver.mode());
}
void PskModem::setMode(int, int mode) {
    if (mode == int(PskMode::Bpsk31) || mode == int(PskMode::Qpsk63))
        receiver.setMode(static_cast<PskMode>(mode));
}
int PskModem::SquelchThreshold(int) const {
    return squelchThreshold;
}
void PskModem::setSquelchThreshold(int, int threshold) {
    squelchThreshold = std::clamp(threshold, 0, 99);
    receiver.setSquelchThreshold(squelchThreshold);
}
int PskModem::SquelchSpeed(int) const {
    return squelchSpeed;
}
void PskModem::setSquelchSpeed(int, int speed) {
    squelchSpeed = speed;
    receiver.setSquelchSpeed(speed);
}
int PskModem::SignalLevel(int) const {
    return receiver.signalLevel();
}
int PskModem::InitF(int) const {
    return initF;
}
void PskModem::setInitF(int, int value) {
    initF = value;
}

void PskModem::setTxFrequency(int hertz) {
    transmitFrequency = clamped(hertz);
    const std::lock_guard lock(transmitLock);
    transmitter.setFrequency(transmitFrequency);
}

void PskModem::setAudioLevel(int level) {
    audioLevel = std::clamp(level, 0, MaximumLevel);
    const std::lock_guard lock(transmitLock);
    transmitter.setLevel(FullLevel * audioLevel / MaximumLevel);
}

int PskModem::clamped(int hertz) const {
    return std::clamp(hertz, rangeLow, rangeHigh);
}

void PskModem::InitRange(int& low, int& high) {
    // Never wider than the receiver's band.
    rangeLow = std::clamp(std::min(low, high), 500, 2500);
    rangeHigh = std::clamp(std::max(low, high), 500, 2500);
    low = rangeLow;
    high = rangeHigh;
    setTxFrequency(transmitFrequency);
    receiver.setFrequency(clamped(RxFrequency(0)));
}

void PskModem::InitC(int, int) {
}
void PskModem::InitD(int, int, int, int) {
}
void PskModem::InitE(int, int) {
}

void PskModem::tuneTo(int hertz, bool transmitToo) {
    const int frequency = clamped(hertz);
    setRxFrequency(0, frequency);
    if (transmitToo) {
        setTxFrequency(frequency);
        emit OnTxRxFrequency(frequency);
    } else {
        emit OnRxFrequency(frequency);
    }
}

void PskModem::receiveAudio(const float* samples, int count) {
    emit audioReceived(samples, count);
    if (keyed || !channelOn)
        return;
    receiver.process(samples, count);
}

int PskModem::transmitAudio(float* samples, int count) {
    const std::lock_guard lock(transmitLock);
    if (!rendering)
        return 0;
    const int written = transmitter.render(samples, count);
    if (!transmitter.active())
        rendering = false;
    return written;
}

void PskModem::outputDrained() {
    bool stillRendering = false;
    {
        const std::lock_guard lock(transmitLock);
        stillRendering = rendering;
    }
    if (keyed && !stillRendering)
        endTransmission();
}

int PskModem::TxPending() const {
    const std::lock_guard lock(transmitLock);
    return transmitter.pending();
}

quint64 PskModem::queuedCharacters() const {
    const std::lock_guard lock(transmitLock);
    return transmitter.queuedTotal();
}

quint64 PskModem::sentCharacters() const {
    const std::lock_guard lock(transmitLock);
    return transmitter.sentTotal();
}

bool PskModem::tuning() const {
    const std::lock_guard lock(transmitLock);
    return keyed && transmitter.tuning();
}

QString PskModem::unsentText() const {
    const std::lock_guard lock(transmitLock);
    return Windows1252::decode(transmitter.unsent());
}
