#pragma once

#include <QString>
#include <QTemporaryDir>

// Generated FCC licence files of a given number of licences, from a fixed seed, in the
// published layout (HD of 51 fields, EN of 27, AM of 18; one licence each), and a CSV file of
// the same stations for the CSV import to be timed against. All call signs are distinct and
// every licence is active, so both imports store the same number of records.
class LicenceFiles {
public:
    explicit LicenceFiles(int licences);

    QString folder() const { return m_folder.filePath(QStringLiteral("l_amat")); }
    QString csvPath() const { return m_folder.filePath(QStringLiteral("same.csv")); }
    QString scratch(const QString& name) const { return m_folder.filePath(name); }
    qint64 lineCount() const { return m_lines; }

private:
    QTemporaryDir m_folder;
    qint64 m_lines = 0;
};
