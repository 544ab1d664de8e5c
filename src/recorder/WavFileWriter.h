#pragma once

#include "AudioEncoder.h"
#include "AudioSink.h"
#include "ExistingFile.h"

#include <QDateTime>
#include <QFile>
#include <memory>
#include <optional>
#include <utility>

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

    // encoder is null for PCM output. False with errorText() when the file cannot be created,
    // or is there already and is not to be replaced.
    [[nodiscard]] bool open(const QString& path, const WaveFormat& outputFormat,
                            std::unique_ptr<AudioEncoder> encoder,
                            ExistingFile existing = ExistingFile::Keep);
    bool isOpen() const { return file.isOpen(); }
    QString errorText() const { return error; }
    const WaveFormat& format() const { return output; }
    QString path() const { return file.fileName(); }
    // False once the file's name no longer leads to it (deleted, or its folder gone).
    bool isIntact() const;
    // Puts the file back under its name with all it holds; the error text when it cannot.
    [[nodiscard]] std::optional<QString> restore();

    // PCM in the input format; converted when an encoder is set.
    void write(const char* data, qint64 bytes) override;
    // Records when the audio begins in a broadcast-wave "bext" chunk, so other tools know when
    // it was recorded. Before open() it adds the chunk; once open, it corrects the time in the
    // chunk open() wrote.
    void setStartTime(const QDateTime& start);
    // Updates the chunk sizes and pushes everything written so far to the disk.
    void checkpoint();
    // PCM output only: takes the audio from inputBytes on out of the file again. False when
    // the output is compressed or the file cannot be cut.
    bool cutBackTo(qint64 inputBytes);
    // Writes the last block, the sizes and closes the file.
    void finish();

    qint64 dataBytes() const { return dataSize; }
    // Input bytes whose audio reached the file (or the encoder's carry, for compressed output).
    qint64 acceptedInputBytes() const { return acceptedInput; }
    // True once room for another staged block and its conversion is no longer certain.
    bool nearSizeLimit() const;
    // The first write failure since the last call, naming the file and the cause; it is
    // reported once.
    std::optional<QString> takeFailure() { return std::exchange(failure, std::nullopt); }

private:
    bool writeData(const char* data, qint64 bytes);
    bool writeAt(qint64 position, const QByteArray& bytes);
    void fail(const QString& cause);
    qint64 headerBytes() const;
    QByteArray broadcastExtension() const;

    QFile file;
    WaveFormat output;
    std::unique_ptr<AudioEncoder> encoder;
    QByteArray encoded;
    qint64 dataSize = 0;
    qint64 padBytes = 0;
    qint64 acceptedInput = 0;
    std::optional<QString> failure;
    QString error;
    QDateTime startTime;
};
