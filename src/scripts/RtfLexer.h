#pragma once

#include "RtfToken.h"
#include "shell/Result.h"

#include <QByteArrayView>

// Cuts RTF bytes into tokens. Malformed input gives a failure, never a crash or a read past the
// end; each call does work in proportion to the bytes it consumes.
class RtfLexer {
public:
    // Longest control word the RTF format allows.
    static constexpr int maximumWordLength = 32;
    // Digits of a control word's number; longer numbers are refused rather than wrapped.
    static constexpr int maximumParameterDigits = 10;

    explicit RtfLexer(QByteArrayView input) : m_input(input) {}

    Result<RtfToken> next();

private:
    Result<RtfToken> controlSequence();
    Result<RtfToken> controlWord();
    RtfToken text();

    QByteArrayView m_input;
    qsizetype m_position = 0;
};
