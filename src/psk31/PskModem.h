#pragma once

#include "PskReceiver.h"
#include "PskTransmitter.h"
#include "PttLine.h"

#include <QObject>
#include <QString>
#include <memory>
#include <mutex>

// The PSK31 sound-card modem the terminal drives, with the members and events it uses. Channel
// arguments are accepted for channel 0, the only one. Mode codes: 0 BPSK31, 9 QPSK63; StartTx
// also takes 4, tune: a steady carrier until StartRx, then " DE " and the call sign in Morse.
// Audio is exchanged through receiveAudio() and transmitAudio() at 8 kHz; whoever plays it calls
// outputDrained() once the last pulled sample has left the speaker, and only then is the PTT
// released and OnTxState(0) raised. Nothing is decoded while transmitting.
// Used on the user-interface thread and events are raised there, except transmitAudio(), which
// the sound card's own thread may call: the transmitter is shared under a lock.
class PskModem : public QObject {
    Q_OBJECT

public:
    static constexpr int SampleRate = PskReceiver::SampleRate;
    static constexpr int TuneMode = 4;

    explicit PskModem(std::unique_ptr<SerialLines> pttLines, QObject* parent = nullptr);
    ~PskModem() override;

    // Transmit.
    void StartTx(int mode);
    void StartRx();
    void AbortTx();
    void QueueChar(int code, bool flag);
    void QueueText(const QString& text);
    int TxPending() const;
    // Running counts of characters queued and on the air (see PskTransmitter).
    quint64 queuedCharacters() const;
    quint64 sentCharacters() const;
    bool tuning() const;
    void SetPtt(int port, int line);
    PttLine& ptt() { return pttLine; }

    // Settings, channel 0.
    int AfcLimit(int channel) const;
    void setAfcLimit(int channel, int limit);
    bool ChannelOn(int channel) const;
    void setChannelOn(int channel, bool on);
    int RxFrequency(int channel) const;
    void setRxFrequency(int channel, int hertz);
    int Mode(int channel) const;
    void setMode(int channel, int mode);
    int SquelchThreshold(int channel) const;
    void setSquelchThreshold(int channel, int threshold);
    int SquelchSpeed(int channel) const;
    void setSquelchSpeed(int channel, int speed);
    int SignalLevel(int channel) const;
    int InitF(int channel) const;
    void setInitF(int channel, int value);

    int TxFrequency() const { return transmitFrequency; }
    void setTxFrequency(int hertz);
    QString CallSign() const { return callSign; }
    void setCallSign(const QString& value) { callSign = value; }
    // Transmit level, 0..1000 of full scale.
    int AudioLevel() const { return audioLevel; }
    void setAudioLevel(int level);

    // Set-up values the terminal passes; the range bounds both frequencies, the rest are kept.
    void InitRange(int& low, int& high);
    int InitA() const { return initA; }
    void setInitA(int value) { initA = value; }
    int InitB() const { return initB; }
    void setInitB(int value) { initB = value; }
    void InitC(int first, int second);
    void InitD(int first, int second, int third, int colour);
    void InitE(int first, int second);

    // The operator picked a station on the tuning display.
    void tuneTo(int hertz, bool transmitToo);

    // Audio.
    void receiveAudio(const float* samples, int count);
    int transmitAudio(float* samples, int count);
    void outputDrained();
    bool transmitting() const { return keyed; }

signals:
    void OnTxState(int state);
    void OnRxChar(int code);
    void OnImd(int value);
    void OnTxRxFrequency(int hertz);
    void OnRxFrequency(int hertz);
    // The transmitter wants audio pulled; the player starts when this arrives.
    void transmitStarted();
    // The transmission was cut off; the player drops what it holds. notSent is the queued text
    // that was thrown away.
    void transmitAborted(const QString& notSent);
    // The PTT watchdog cut a transmission off after its limit.
    void watchdogStopped(int seconds, const QString& notSent);
    void audioReceived(const float* samples, int count);
    void pttFailed(const QString& message);

private:
    int clamped(int hertz) const;
    QString unsentText() const;
    void endTransmission();

    PttLine pttLine;
    mutable std::mutex transmitLock;
    PskTransmitter transmitter{SampleRate};
    PskReceiver receiver;
    QString callSign;
    int transmitFrequency = 1500;
    int audioLevel = 1000;
    int afcLimit = 0;
    int squelchThreshold = 0;
    int squelchSpeed = 0;
    bool channelOn = true;
    int rangeLow = 500;
    int rangeHigh = 2500;
    int initA = 0;
    int initB = 0;
    int initF = 0;
    bool keyed = false;
    // Guarded by transmitLock.
    bool rendering = false;
};
