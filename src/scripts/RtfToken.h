#pragma once

#include <QByteArrayView>

// One piece of RTF as the lexer cuts it. The views point into the input the lexer was given.
struct RtfToken {
    enum class Kind {
        GroupStart,
        GroupEnd,
        ControlWord,   // word, with parameter when hasParameter
        ControlSymbol, // symbol: a backslash and one non-letter
        HexByte,       // \'hh: parameter is the byte
        Text,          // bytes: literal text, line ends left out
        Binary,        // bytes: the data of \binN
        End,
    };
    Kind kind = Kind::End;
    QByteArrayView word;
    QByteArrayView bytes;
    char symbol = 0;
    bool hasParameter = false;
    int parameter = 0;
};
