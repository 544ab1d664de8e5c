#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QThread>
#include <QTimer>

class AudioWorker;
class PskModem;

// Connects a PskModem to the sound card, the card running on a thread of its own. The modem's
// transmit audio is pulled on the user-interface thread in step with the clock, a quarter second
// ahead of the speaker, and received audio arrives there as the modem's events do. The devices
// come from the per-user settings "audio/input" and "audio/output" (descriptions; the system's
// default when unset), since the settings record has no field for them.
class ModemAudio : public QObject {
    Q_OBJECT

public:
    explicit ModemAudio(PskModem& modem, QObject* parent = nullptr);
    ~ModemAudio() override;
    void start();

signals:
    void failed(const QString& message);

private:
    void beginTransmit();
    void pullTransmit();
    void abortTransmit();

    PskModem& modem;
    QThread thread;
    AudioWorker* worker;
    QTimer pullTimer;
    QElapsedTimer sinceStart;
    qint64 pulled = 0;
};
