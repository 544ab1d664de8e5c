#pragma once

#include "Radiogram.h"

#include <QString>
#include <QStringList>

// A radiogram in NTS form, as lines without line ends. Values are put in capitals and trimmed as
// each layout needs; the check is counted from the text every time (NtsCheck::written).
class NtsText {
public:
    enum class Medium { File, Paper };

    // "EMERGENCY" whole; any other precedence by its first letter ("Routine" gives R).
    static QString precedenceCode(const QString& precedence);
    // Number, precedence code, handling, origin, check, place, time and date, two blanks apart.
    static QString preamble(const Radiogram& radiogram);

    // The received lines, banners, preamble, address, BT, text, BT and signature. The signature
    // stands in the third print zone in a file (column 29) and in the fourth on paper (43).
    // Paper is the delivery copy: each ARL numbered radiogram of the text follows the
    // signature, spelt out.
    static QStringList full(const Radiogram& radiogram, Medium medium);
    // The full text of a file with the ARL texts spelt out, as on paper.
    static QStringList deliveryFile(const Radiogram& radiogram);
    // From the preamble to the signature only.
    static QStringList bare(const Radiogram& radiogram);
    // What a packet station sends: no banners and no BT lines, every address line present.
    static QStringList packetSend(const Radiogram& radiogram);

private:
    static QStringList full(const Radiogram& radiogram, Medium medium, bool spellOutArl);
    static QStringList addressLines(const Radiogram& radiogram, Medium medium);
    static QStringList body(const Radiogram& radiogram, Medium medium);
    static QStringList textLines(const Radiogram& radiogram);
    static QString cityLine(const Radiogram& radiogram);
    static QString signatureLine(const Radiogram& radiogram, Medium medium);
};
