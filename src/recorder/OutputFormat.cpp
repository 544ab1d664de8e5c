#include "OutputFormat.h"

#include "G711Encoder.h"
#include "Gsm610Encoder.h"
#include "ImaAdpcmEncoder.h"

namespace {

const QStringList keys = {QStringLiteral("pcm"), QStringLiteral("ulaw"), QStringLiteral("alaw"),
                          QStringLiteral("ima"), QStringLiteral("gsm")};

} // namespace

QList<OutputFormat::Kind> OutputFormat::choicesFor(const WaveFormat& input) {
    QList<Kind> kinds = {Pcm, MuLaw, ALaw, ImaAdpcm};
    // GSM 6.10 in WAV is defined for one channel only.
    if (input.channels == 1)
        kinds.append(Gsm610);
    return kinds;
}

QString OutputFormat::keyOf(Kind kind) {
    return keys.at(kind);
}

std::optional<OutputFormat::Kind> OutputFormat::fromKey(const QString& key) {
    const qsizetype index = keys.indexOf(key.toLower());
    if (index < 0)
        return std::nullopt;
    return static_cast<Kind>(index);
}

QString OutputFormat::nameOf(Kind kind) {
    switch (kind) {
    case Pcm:
        return QStringLiteral("PCM");
    case MuLaw:
        return QStringLiteral("G.711 \u00b5-law");
    case ALaw:
        return QStringLiteral("G.711 A-law");
    case ImaAdpcm:
        return QStringLiteral("IMA ADPCM");
    case Gsm610:
        return QStringLiteral("GSM 6.10");
    }
    return {};
}

std::unique_ptr<AudioEncoder> OutputFormat::createEncoder(Kind kind, const WaveFormat& input) {
    switch (kind) {
    case Pcm:
        return nullptr;
    case MuLaw:
        return std::make_unique<G711Encoder>(input, G711Encoder::MuLaw);
    case ALaw:
        return std::make_unique<G711Encoder>(input, G711Encoder::ALaw);
    case ImaAdpcm:
        return std::make_unique<ImaAdpcmEncoder>(input);
    case Gsm610:
        return Gsm610Encoder::create(input);
    }
    return nullptr;
}

WaveFormat OutputFormat::formatOf(Kind kind, const WaveFormat& input) {
    const auto encoder = createEncoder(kind, input);
    return encoder ? encoder->outputFormat() : input;
}
