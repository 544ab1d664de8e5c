#pragma once

#include "AudioEncoder.h"
#include "AudioSink.h"

#include <QFile>
#include <memory>

// Writes a RIFF/WAVE file with a "fmt " and a "data" chunk. The chunk sizes on disk are
// brought up to date at every checkpoint, so a file cut short stays a valid WAV file.
class WavFileWriter : public AudioSink {
public:
    // RIFF sizes are 32 bits; the writer stops short of them.
    static constexpr qint64 MaximumFileBytes = 0xFFFFFFFFLL;

    WavFileWriter() = default;
    WavFileWriter(const WavFileWriter&) = delete;
    WavFileWriter& operator=(const WavFileWriter&) = delete;
    ~WavFileWriter() override;

    // encoder is null for PCM output. False with errorText() when the file cannot be created.
    bool open(const QString& path, const WaveFormat& outputFormat,
              std::unique_ptr<AudioEncoder> encoder);
    bool isOpen() const { return file.isOpen(); }
    QString errorText() const { return error; }
    const WaveFormat& format() const { return output; }
    QString path() const { return file.fileName(); }

    // PCM in the input format; converted when an encoder is set.
    void write(const char* data, qint64 bytes) override;
    // Updates the chunk sizes and pushes everything written so far to the disk.
    void checkpoint();
    // Writes the last block, the sizes and closes the file.
    void finish();

    qint64 dataBytes() const { return dataSize; }
    // True once room for another staged block and its conversion is no longer certain.
    bool nearSizeLimit() const;
    // True after a write that the disk refused.
    bool writeFailed() const { return failed; }

private:
    void writeData(const char* data, qint64 bytes);
    qint64 headerBytes() const;

    QFile file;
    WaveFormat output;
    std::unique_ptr<AudioEncoder> encoder;
    QByteArray encoded;
    qint64 dataSize = 0;
    qint64 padBytes = 0;
    bool failed = false;
    QString error;
};
