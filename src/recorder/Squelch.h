#pragma once

#include "AudioSink.h"
#include "SquelchSettings.h"
#include "Transmission.h"
#include "WaveFormat.h"

#include <QByteArray>
#include <QObject>

class RecordBuffer;

// Decides frame by frame which audio reaches the file: opens on a frame at or above the
// level, adds pip tone and pre-roll at the opening, and closes after the hang time.
class Squelch : public QObject {
    Q_OBJECT

public:
    Squelch(const WaveFormat& format, AudioSink& sink, QObject* parent = nullptr);

    // Squelch level, pip and anti-clipping take effect with the next block; the hang time
    // when recording starts.
    void setSettings(const SquelchSettings& settings) { current = settings; }
    const SquelchSettings& settings() const { return current; }

    // Record. Returns the block kept for the pre-roll, which the caller gives back.
    RecordBuffer* start();
    // Stop: an open transmission ends and is logged with its length so far.
    void stop();
    // Close. Returns the block kept for the pre-roll, which the caller gives back.
    RecordBuffer* reset();

    // Consumes one corrected block and keeps it for the next pre-roll. Returns the block
    // consumed before it, which the caller gives back.
    RecordBuffer* consume(RecordBuffer* block) { return consumeFrom(block, 0); }
    // The two halves of a block split at a new file: the frames before endFrame, then, after
    // rollOver(), consumeFrom() with the same frame.
    void consumeUntil(const RecordBuffer& block, int endFrame);
    RecordBuffer* consumeFrom(RecordBuffer* block, int firstFrame);
    // A new file begins at boundary: an open transmission is logged up to here and goes on as
    // a new one in the new file, whose counts start at 0.
    void rollOver(const QDateTime& boundary);
    // Frames that never reached the file are not counted, so positions stay true to it.
    void setRecordedFrames(qint64 frames) { recorded = frames; }

    bool isOpen() const { return !closed; }
    qint64 hangLimit() const { return hangLimitFrames; }
    qint64 recordedFrames() const { return recorded; }
    qint64 elapsedFrames() const { return elapsed; }
    qint64 transmissionFrames() const { return transmission; }
    int preRollFrames() const;

signals:
    void openChanged(bool open);
    void transmissionEnded(const Transmission& transmission);

private:
    void consumeRange(const RecordBuffer& block, int firstFrame, int endFrame);
    template <bool SixteenBit, int Channels>
    void consumeFrames(const RecordBuffer& block, int firstFrame, int endFrame);
    int levelThreshold() const;
    void open(const RecordBuffer& block, int frame);
    void writePreRoll(const RecordBuffer& block, int frame);
    void writeFrames(const RecordBuffer& block, int firstFrame, int endFrame);
    void endTransmission();

    WaveFormat format;
    AudioSink& sink;
    SquelchSettings current;
    QByteArray pipFrames;
    bool closed = true;
    qint64 hangLimitFrames = 0;
    qint64 hangCount = 0;
    qint64 transmission = 0;
    qint64 recorded = 0;
    qint64 elapsed = 0;
    QDateTime transmissionStart;
    qint64 transmissionStartPosition = 0;
    RecordBuffer* previous = nullptr;
};
