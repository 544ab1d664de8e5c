#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <random>

// A million distinct US-style call signs with names, places and states, made from a fixed seed,
// written once as a CSV file; databases built from the callmast schema on demand.
class MillionCallsigns {
public:
    static constexpr int kCount = 1000000;

    static MillionCallsigns& instance();
    // A US-style call sign (prefix, digit, one to three letters); the same seed gives the same ones.
    static QByteArray randomCallsign(std::mt19937& random);

    QString csvPath() const { return m_folder.filePath("million.csv"); }
    QString folder() const { return m_folder.path(); }
    // A new, empty master database made from the schema.
    QString freshDatabase(const QString& name) const;
    // A master database holding the million records (made once).
    QString filledDatabase();

private:
    MillionCallsigns();
    QTemporaryDir m_folder;
    QString m_filledDatabase;
};
