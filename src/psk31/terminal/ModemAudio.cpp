#include "ModemAudio.h"

#include "AudioWorker.h"
#include "psk31/PskModem.h"

#include <QSettings>
#include <QVector>

namespace {
constexpr int PullMilliseconds = 40;
constexpr qint64 LeadSamples = PskModem::SampleRate / 4;
} // namespace

ModemAudio::ModemAudio(PskModem& modem, QObject* parent)
    : QObject(parent), modem(modem), worker(new AudioWorker) {
    worker->moveToThread(&thread);
    connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
    connect(worker, &AudioWorker::captured, this, [this](const QVector<float>& samples) {
        this->modem.receiveAudio(samples.constData(), static_cast<int>(samples.size()));
    });
    connect(worker, &AudioWorker::drained, &modem, &PskModem::outputDrained);
    connect(worker, &AudioWorker::failed, this, &ModemAudio::failed);
    connect(&modem, &PskModem::transmitStarted, this, &ModemAudio::beginTransmit);
    connect(&modem, &PskModem::transmitAborted, this, &ModemAudio::abortTransmit);
    pullTimer.setInterval(PullMilliseconds);
    connect(&pullTimer, &QTimer::timeout, this, &ModemAudio::pullTransmit);
    thread.start();
}

ModemAudio::~ModemAudio() {
    pullTimer.stop();
    QMetaObject::invokeMethod(worker, &AudioWorker::stop, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
}

void ModemAudio::start() {
    QSettings settings;
    const QString input = settings.value(QStringLiteral("audio/input")).toString();
    const QString output = settings.value(QStringLiteral("audio/output")).toString();
    QMetaObject::invokeMethod(worker, [this, input, output] { worker->start(input, output); });
}

void ModemAudio::beginTransmit() {
    sinceStart.start();
    pulled = 0;
    pullTimer.start();
    pullTransmit();
}

void ModemAudio::pullTransmit() {
    const qint64 wanted = sinceStart.elapsed() * PskModem::SampleRate / 1000 + LeadSamples - pulled;
    if (wanted <= 0)
        return;
    QVector<float> samples(wanted);
    const int written = modem.transmitAudio(samples.data(), static_cast<int>(wanted));
    samples.resize(written);
    pulled += written;
    if (!samples.isEmpty())
        QMetaObject::invokeMethod(worker, [this, samples] { worker->play(samples); });
    if (written < wanted) {
        pullTimer.stop();
        QMetaObject::invokeMethod(worker, &AudioWorker::finishPlaying);
    }
}

void ModemAudio::abortTransmit() {
    pullTimer.stop();
    QMetaObject::invokeMethod(worker, &AudioWorker::stopPlaying);
}
