#pragma once

#include "BasebandConverter.h"
#include "FrequencyTracker.h"
#include "ImdMeter.h"
#include "MatchedFilter.h"
#include "PhaseReference.h"
#include "PskMode.h"
#include "SignalQuality.h"
#include "SymbolClock.h"
#include "SymbolEqualizer.h"
#include "VaricodeReader.h"
#include "ViterbiDecoder.h"

#include <complex>
#include <functional>
#include <memory>

// Decodes one PSK31 channel from 8 kHz audio: mixes to baseband, filters and decimates, applies
// the matched filter, finds the symbol centres, undoes the overlap between symbols, detects the
// phase difference to a reference made of the symbols before (BPSK: its sign; QPSK: the Viterbi
// decoder) and reads the varicode. The frequency control, signal level, squelch and IMD reading run
// alongside.
class PskReceiver {
public:
    static constexpr int SampleRate = 8000;

    PskReceiver();
    ~PskReceiver();

    void setMode(PskMode mode);
    PskMode mode() const { return currentMode; }
    // The frequency the operator set; the control tracks around it.
    void setFrequency(double hertz);
    // Where the control has tracked the signal to.
    double frequency() const { return centre + tracker.offset(); }
    void setAfcLimit(int limit) { tracker.setLimit(limit); }
    void setSquelchThreshold(int threshold) { quality.setThreshold(threshold); }
    void setSquelchSpeed(int speed) { quality.setSpeed(speed); }
    void setDecisions(ViterbiDecoder::Decisions decisions);
    int signalLevel() const { return quality.level(); }

    std::function<void(int code)> onCharacter;
    std::function<void(int imd)> onImd;

    void process(const float* samples, int count);
    // Forgets the signal, as after a transmission.
    void restart();

private:
    // The signal level above which the receiver counts a signal as held.
    static constexpr int LockedLevel = 40;

    void buildChain();
    bool locked() const;
    // Whether the fine frequency control follows the decided symbols rather than the search.
    bool following() const;
    template <typename Step> void followFrequency(Step step);
    void decideSymbol(std::complex<float> centreSample);
    void takeBit(bool bit);

    PskMode currentMode = PskMode::Bpsk31;
    double centre = 1500.0;
    ViterbiDecoder::Decisions decisions = ViterbiDecoder::Decisions::Soft;
    BasebandConverter converter{SampleRate};
    FrequencyTracker tracker{SampleRate / BasebandConverter::Decimation};
    SignalQuality quality;
    std::unique_ptr<MatchedFilter> matchedFilter;
    std::unique_ptr<SymbolClock> symbolClock;
    std::unique_ptr<ImdMeter> imdMeter;
    ViterbiDecoder viterbi;
    SymbolEqualizer equalizer;
    VaricodeReader reader;
    PhaseReference phaseReference;
};
