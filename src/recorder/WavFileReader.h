#pragma once

#include "PcmSource.h"

#include <QFile>

// Reads the PCM audio of a WAV file, checking the RIFF structure before any audio is read.
class WavFileReader : public PcmSource {
public:
    // False with errorText() when the file cannot be read or is not 8/16-bit PCM.
    bool open(const QString& path);
    QString errorText() const { return error; }
    // Set when the file opened but is cut short; its audio is read up to the end.
    QString warningText() const { return warning; }

    WaveFormat format() const override { return wave; }
    qint64 read(char* data, qint64 maximumBytes) override;
    qint64 dataBytes() const { return dataSize; }

private:
    bool fail(const QString& reason);
    bool readFormat(const QByteArray& chunk);

    QFile file;
    WaveFormat wave;
    qint64 dataSize = 0;
    qint64 remaining = 0;
    QString error;
    QString warning;
};
