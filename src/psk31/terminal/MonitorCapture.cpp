#include "MonitorCapture.h"

#include <pulse/error.h>
#include <pulse/simple.h>

Result<std::unique_ptr<MonitorCapture>> MonitorCapture::open(const QString& sourceName,
                                                             int sampleRate) {
    if (sampleRate <= 0)
        return Failure(QStringLiteral("The source \"%1\" has no sample rate.").arg(sourceName));
    const pa_sample_spec format{PA_SAMPLE_FLOAT32NE, static_cast<uint32_t>(sampleRate), 1};
    int error = 0;
    pa_simple* stream =
        pa_simple_new(nullptr, "quillrun", PA_STREAM_RECORD, sourceName.toUtf8().constData(),
                      "PSK31 receive", &format, nullptr, nullptr, &error);
    if (stream == nullptr)
        return Failure(QStringLiteral("The sound source \"%1\" cannot be opened: %2")
                           .arg(sourceName, QString::fromUtf8(pa_strerror(error))));
    return std::unique_ptr<MonitorCapture>(new MonitorCapture(stream, sampleRate));
}

MonitorCapture::MonitorCapture(pa_simple* newStream, int sampleRate)
    : stream(newStream), blockSamples(sampleRate / 50), recorder([this] { record(); }) {}

MonitorCapture::~MonitorCapture() {
    stopping = true;
    recorder.join();
    pa_simple_free(stream);
}

void MonitorCapture::record() {
    while (!stopping) {
        QVector<float> samples(blockSamples);
        int error = 0;
        if (pa_simple_read(stream, samples.data(), sizeof(float) * samples.size(), &error) < 0) {
            emit failed(tr("The sound source stopped: %1").arg(QString::fromUtf8(pa_strerror(error))));
            return;
        }
        emit captured(samples);
    }
}
