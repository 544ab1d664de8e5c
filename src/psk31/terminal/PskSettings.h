#pragma once

#include <QByteArray>
#include <QString>

// The PSK31 settings record of "tonewick.ini": one 1760-byte record, texts blank-padded in
// Windows-1252, numbers 16-bit little-endian. Texts are held without their trailing blanks.
struct PskSettings {
    static constexpr int RecordLength = 1760;
    static constexpr int ShortTextWidth = 16;
    static constexpr int ScriptTextWidth = 255;
    static constexpr int ReservedWidth = 96;

    qint16 mode = 0; // 0 BPSK31, 9 QPSK63
    QString callsign;
    QString tactical;
    QString group1;
    QString group2;
    QString group3;
    QString group4;
    QString group5;
    // Six fields nothing uses, kept as read so a later writer finds them unchanged.
    QByteArray reserved = QByteArray(ReservedWidth, '\0');
    qint16 squelch = 0;
    qint16 squelchSpeed = 0;
    qint16 afcLimit = 0;
    qint16 pttLine = 0; // 0 none, 1 RTS and DTR, 2 RTS, 3 DTR
    qint16 pttPort = 0; // 0 none, 1..4 COM1..COM4
    qint16 dockNetWindow = 0;
    qint16 netControlLeft = 0; // twips
    qint16 netControlTop = 0;
    qint16 terminalLeft = 0;
    qint16 terminalTop = 0;
    QString netCallText;
    QString closeText;
    QString callAgainText;
    QString allCheckinsText;
    QString newCheckinsText;
    QString anyTrafficText;

    QByteArray toRecord() const;
    // The fields that lie wholly inside bytes are read from them; the others keep their value, so
    // a short file never blanks what it does not hold.
    void readFrom(const QByteArray& bytes);

    // A position in twips as a field can hold it.
    static qint16 clampedTwips(double twips);

    // The record the program works with, empty until the terminal first loads the file.
    static PskSettings& program();

    bool operator==(const PskSettings&) const = default;
};
