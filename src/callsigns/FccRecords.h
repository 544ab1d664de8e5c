#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <optional>

// The three record types of the FCC's amateur licence files (l_amat.zip) that fill the master
// call signs, read at the field positions of the FCC's "ULS Public Access Database Definitions"
// (pa_ddef, the PUBACC_HD, PUBACC_EN and PUBACC_AM tables). Lines are pipe-delimited, one
// record a line; fields are counted from 1 as that document lists them:
//   HD (licence header): 1 record type, 2 unique system identifier, 5 call sign, 6 licence
//      status (A active, C cancelled, E expired, T terminated), 8 grant date, 9 expiry date
//   EN (entity):         1 record type, 2 unique system identifier, 6 entity type, 8 entity
//      name, 9 first name, 11 last name, 17 city, 18 state, 19 ZIP code
//   AM (amateur):        1 record type, 2 unique system identifier, 6 operator class
// Dates are written mm/dd/yyyy. Text is decoded as UTF-8 when it is valid UTF-8, otherwise as
// Windows-1252 (the files have carried both). Later versions of the document add fields at the
// end of a record, which are ignored.
namespace FccRecords {

struct Licence {
    qint64 systemId = 0;
    QString callsign; // upper case
    char status = ' ';
    QDate granted;
    QDate expires;
};

struct Entity {
    qint64 systemId = 0;
    QString entityType; // "L" for the licensee
    QString name;       // first and last name, else the entity name
    QString city;
    QString state;
    QString zip;
};

struct Amateur {
    qint64 systemId = 0;
    QString operatorClass; // one letter; empty for a club
};

// The record of a line (without its line end), or why it can't be read.
template <typename Record> struct Parsed {
    std::optional<Record> record;
    QString problem; // set when record is empty
};

Parsed<Licence> licence(QByteArrayView line);
Parsed<Entity> entity(QByteArrayView line);
Parsed<Amateur> amateur(QByteArrayView line);

// The operator class letter as a person reads it ("G" gives "General"); the letter itself when
// unknown, empty for none.
QString operatorClassName(const QString& letter);

} // namespace FccRecords
