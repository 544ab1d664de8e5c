#include "PskReceiver.h"

PskReceiver::PskReceiver() {
    buildChain();
    setFrequency(centre);
}

PskReceiver::~PskReceiver() = default;

void PskReceiver::buildChain() {
    const double basebandRate = static_cast<double>(SampleRate) / BasebandConverter::Decimation;
    const int samplesPerSymbol =
        PskModes::samplesPerSymbol(currentMode, SampleRate / BasebandConverter::Decimation);
    matchedFilter = std::make_unique<MatchedFilter>(samplesPerSymbol);
    // Half a second of memory in either mode.
    symbolClock =
        std::make_unique<SymbolClock>(samplesPerSymbol, PskModes::symbolRate(currentMode) / 2.0);
    imdMeter = std::make_unique<ImdMeter>(basebandRate, currentMode);
    tracker.setMode(currentMode);
    quality.setMode(currentMode);
    viterbi = ViterbiDecoder(decisions);
    reader = VaricodeReader();
    equalizer = SymbolEqualizer();
    phaseReference.setMode(currentMode);
    phaseReference.reset();
}

void PskReceiver::setMode(PskMode mode) {
    if (mode == currentMode)
        return;
    currentMode = mode;
    buildChain();
}

void PskReceiver::setDecisions(ViterbiDecoder::Decisions value) {
    decisions = value;
    viterbi = ViterbiDecoder(decisions);
}

void PskReceiver::setFrequency(double hertz) {
    centre = hertz;
    tracker.reset();
    converter.setFrequency(centre);
}

void PskReceiver::restart() {
    buildChain();
    tracker.reset();
    quality.reset();
    converter.setFrequency(centre);
}

void PskReceiver::process(const float* samples, int count) {
    std::complex<float> baseband;
    for (int index = 0; index < count; ++index) {
        if (!converter.push(samples[index], baseband))
            continue;
        followFrequency([&] { tracker.pushSearching(baseband); });
        imdMeter->pushSample(baseband);
        std::complex<float> centre;
        if (symbolClock->push(matchedFilter->push(baseband), centre))
            decideSymbol(centre);
    }
}

void PskReceiver::decideSymbol(std::complex<float> centreSample) {
    const std::complex<float> sample = equalizer.push(centreSample);
    const std::complex<float> difference = phaseReference.push(sample);
    quality.push(difference);
    if (following())
        followFrequency([&] { tracker.pushSymbol(sample); });
    if (locked())
        followFrequency([&] { tracker.pushLocked(phaseReference.error()); });
    const bool reversal = difference.real() < 0.0f;
    if (const auto imd = imdMeter->pushSymbol(reversal); imd && quality.open() && onImd)
        onImd(*imd);
    if (currentMode == PskMode::Bpsk31) {
        takeBit(!reversal);
    } else if (const auto bit = viterbi.push(difference)) {
        takeBit(*bit);
    }
}

void PskReceiver::takeBit(bool bit) {
    const int code = reader.push(bit);
    if (code >= 0 && quality.open() && onCharacter)
        onCharacter(code);
}

bool PskReceiver::locked() const {
    return quality.level() >= LockedLevel;
}

bool PskReceiver::following() const {
    return locked() || tracker.settling();
}

template <typename Step> void PskReceiver::followFrequency(Step step) {
    const double before = tracker.offset();
    step();
    if (tracker.offset() != before)
        converter.setFrequency(frequency());
}
