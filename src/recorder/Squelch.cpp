#include "Squelch.h"

#include "PipTone.h"
#include "RecordBuffer.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

template <bool SixteenBit> int sampleAt(const char* frameData, int channel) {
    if constexpr (SixteenBit)
        return qFromLittleEndian<qint16>(frameData + 2 * channel);
    else
        return (static_cast<quint8>(frameData[channel]) - 128) * 256;
}

} // namespace

Squelch::Squelch(const WaveFormat& format, AudioSink& sink, QObject* parent)
    : QObject(parent), format(format), sink(sink), pipFrames(PipTone::frames(format)) {
}

RecordBuffer* Squelch::start() {
    const bool wasOpen = !closed;
    closed = true;
    hangCount = 0;
    const int delayMs = std::max(current.delayMs, SquelchSettings::MinimumDelayMs);
    // Clearing the block-alignment bits keeps the hang limit the way stored files expect.
    hangLimitFrames = static_cast<qint64>(delayMs * 0.001 * format.samplesPerSecond) &
                      ~static_cast<qint64>(format.blockAlign);
    if (wasOpen)
        emit openChanged(false);
    return std::exchange(previous, nullptr);
}

void Squelch::stop() {
    const bool wasOpen = !closed;
    closed = true;
    hangCount = 0;
    if (transmission != 0)
        endTransmission();
    if (wasOpen)
        emit openChanged(false);
}

RecordBuffer* Squelch::reset() {
    const bool wasOpen = !closed;
    closed = true;
    elapsed = 0;
    recorded = 0;
    hangCount = 0;
    transmission = 0;
    if (wasOpen)
        emit openChanged(false);
    return std::exchange(previous, nullptr);
}

int Squelch::preRollFrames() const {
    return 30 * static_cast<int>(format.samplesPerSecond / 1000);
}

void Squelch::consumeUntil(const RecordBuffer& block, int endFrame) {
    consumeRange(block, 0, endFrame);
}

RecordBuffer* Squelch::consumeFrom(RecordBuffer* block, int firstFrame) {
    consumeRange(*block, firstFrame, block->bytesRecorded / format.blockAlign);
    return std::exchange(previous, block);
}

void Squelch::rollOver(const QDateTime& boundary) {
    if (!closed) {
        endTransmission();
        transmissionStart = boundary;
    }
    transmissionStartPosition = 0;
    recorded = 0;
    elapsed = 0;
}

void Squelch::consumeRange(const RecordBuffer& block, int firstFrame, int endFrame) {
    const bool sixteenBit = format.isSixteenBit();
    const bool stereo = format.channels == 2;
    if (sixteenBit && stereo)
        consumeFrames<true, 2>(block, firstFrame, endFrame);
    else if (sixteenBit)
        consumeFrames<true, 1>(block, firstFrame, endFrame);
    else if (stereo)
        consumeFrames<false, 2>(block, firstFrame, endFrame);
    else
        consumeFrames<false, 1>(block, firstFrame, endFrame);
}

int Squelch::levelThreshold() const {
    // A sample triggers at or above the real-valued level, i.e. at or above its ceiling.
    return static_cast<int>(std::ceil(current.squelchPercent * 0.01 * 32768));
}

template <bool SixteenBit, int Channels>
void Squelch::consumeFrames(const RecordBuffer& block, int firstFrame, int endFrame) {
    const int threshold = levelThreshold();
    const int blockAlign = format.blockAlign;
    const char* data = block.data.data();
    int runStart = -1;
    for (int frame = firstFrame; frame < endFrame; ++frame) {
        const char* frameData = data + frame * blockAlign;
        bool triggers;
        if constexpr (Channels == 2)
            triggers = std::abs(sampleAt<SixteenBit>(frameData, 0)) >= threshold ||
                       std::abs(sampleAt<SixteenBit>(frameData, 1)) >= threshold;
        else
            triggers = sampleAt<SixteenBit>(frameData, 0) >= threshold;

        if (triggers) {
            hangCount = 0;
            if (closed) {
                open(block, frame);
                runStart = frame;
            } else if (runStart < 0) {
                runStart = frame;
            }
            ++recorded;
            ++transmission;
        } else if (!closed) {
            if (runStart < 0)
                runStart = frame;
            ++recorded;
            ++transmission;
            if (hangCount >= hangLimitFrames) {
                writeFrames(block, runStart, frame + 1);
                runStart = -1;
                closed = true;
                endTransmission();
                emit openChanged(false);
            }
            ++hangCount;
        }
        ++elapsed;
    }
    if (runStart >= 0)
        writeFrames(block, runStart, endFrame);
}

void Squelch::open(const RecordBuffer& block, int frame) {
    closed = false;
    emit openChanged(true);
    const int framesAfter = block.bytesRecorded / format.blockAlign - frame;
    transmissionStart =
        block.timeStamp.addMSecs(-std::llround(framesAfter * 1000.0 / format.samplesPerSecond));
    transmissionStartPosition = recorded;
    if (current.pip) {
        sink.write(pipFrames.constData(), pipFrames.size());
        recorded += PipTone::frameCount(format.samplesPerSecond);
    }
    if (current.antiClip)
        writePreRoll(block, frame);
}

void Squelch::writePreRoll(const RecordBuffer& block, int frame) {
    const int wanted = preRollFrames();
    const int fromBlock = std::min(frame, wanted);
    int fromPrevious = 0;
    if (previous && fromBlock < wanted) {
        const int previousFrames = previous->bytesRecorded / format.blockAlign;
        fromPrevious = std::min(wanted - fromBlock, previousFrames);
        sink.write(previous->data.data() + (previousFrames - fromPrevious) * format.blockAlign,
                   static_cast<qint64>(fromPrevious) * format.blockAlign);
    }
    writeFrames(block, frame - fromBlock, frame);
    recorded += fromPrevious + fromBlock;
    transmission += fromPrevious + fromBlock;
}

void Squelch::writeFrames(const RecordBuffer& block, int firstFrame, int endFrame) {
    if (endFrame > firstFrame)
        sink.write(block.data.data() + firstFrame * format.blockAlign,
                   static_cast<qint64>(endFrame - firstFrame) * format.blockAlign);
}

void Squelch::endTransmission() {
    emit transmissionEnded(
        {transmissionStart, transmission, transmissionStartPosition, format.samplesPerSecond});
    transmission = 0;
}
