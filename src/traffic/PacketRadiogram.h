#pragma once

#include "PacketTransport.h"
#include "Radiogram.h"

#include <QString>
#include <QStringList>

// A radiogram typed into a packet program: the preamble, address, BT, text, BT, signature and
// /EX, one piece each, in capitals.
class PacketRadiogram {
public:
    // The record field of the first required value that is empty, in the order the operator is
    // sent to fill them; empty when all are there.
    static QString firstMissingField(const Radiogram& radiogram);

    // check: the word count as the window shows it.
    static QStringList pieces(const Radiogram& radiogram, const QString& check);

    // Sends the pieces in order and stops at the first that fails; those before stay sent.
    static Result<> send(const QStringList& pieces, PacketTransport& transport);
};
