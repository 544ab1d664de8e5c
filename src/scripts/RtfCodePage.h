#pragma once

#include <QByteArrayView>
#include <QString>
#include <array>

// The single-byte code page that \'hh escapes and 8-bit text of an RTF file are written in, as
// \ansicpg, \pc or \pca name it: Windows 1250-1258 and the DOS pages 437 and 850. Any other page
// (the double-byte Asian pages among them) is read as Windows-1252, the page RTF assumes.
class RtfCodePage {
public:
    static constexpr int defaultNumber = 1252;

    // The page with this number, or Windows-1252 when it is not one of those above.
    static RtfCodePage forNumber(int number);

    int number() const { return m_number; }
    QString decode(QByteArrayView bytes) const;

private:
    // Bytes 0x80-0xFF; the bytes below are ASCII in every page.
    using UpperHalf = std::array<char16_t, 128>;

    RtfCodePage(int number, const UpperHalf* upperHalf)
        : m_number(number), m_upperHalf(upperHalf) {}

    int m_number;
    const UpperHalf* m_upperHalf; // null for Windows-1252
};
