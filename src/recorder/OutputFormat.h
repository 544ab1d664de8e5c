#pragma once

#include "AudioEncoder.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

// A format a recording can be written in, made from the PCM input with its channel count.
class OutputFormat {
public:
    enum Kind { Pcm, MuLaw, ALaw, ImaAdpcm, Gsm610 };

    // Every format that can be produced from this input, PCM first.
    static QList<Kind> choicesFor(const WaveFormat& input);
    // The short name used on the command line: pcm, ulaw, alaw, ima, gsm.
    static QString keyOf(Kind kind);
    static std::optional<Kind> fromKey(const QString& key);
    static QString nameOf(Kind kind);
    // Null for PCM, and when the encoder cannot be set up for this input.
    static std::unique_ptr<AudioEncoder> createEncoder(Kind kind, const WaveFormat& input);
    // The format block the file will carry, including its details for the chooser.
    static WaveFormat formatOf(Kind kind, const WaveFormat& input);
};
