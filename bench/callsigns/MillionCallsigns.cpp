#include "MillionCallsigns.h"

#include "callsigns/MasterCallsignStore.h"
#include "callsigns/MasterCsvImporter.h"
#include "shell/Database.h"

#include <QFile>
#include <QProcess>
#include <random>
#include <unordered_set>

QByteArray MillionCallsigns::randomCallsign(std::mt19937& random) {
    static const char* const prefixes[] = {"K",  "N",  "W",  "AA", "AB", "AC", "AD", "AE", "AF",
                                           "AG", "AI", "AJ", "AK", "KA", "KB", "KC", "KD", "KE",
                                           "KF", "KG", "KI", "KJ", "KK", "KM", "KN", "KO", "NA",
                                           "NB", "NC", "ND", "NE", "NF", "WA", "WB", "WD", "WX"};
    std::uniform_int_distribution<int> prefix(0, std::size(prefixes) - 1);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> letter(0, 25);
    std::uniform_int_distribution<int> suffixLength(1, 3);
    QByteArray callsign(prefixes[prefix(random)]);
    callsign.append(char('0' + digit(random)));
    for (int count = suffixLength(random); count > 0; --count) {
        callsign.append(char('A' + letter(random)));
    }
    return callsign;
}

MillionCallsigns& MillionCallsigns::instance() {
    static MillionCallsigns data;
    return data;
}

MillionCallsigns::MillionCallsigns() {
    std::mt19937 random(20261215);
    static const char* const states[] = {"MA", "NH", "ME", "VT", "CT", "RI", "NY", "ON"};
    std::uniform_int_distribution<int> number(0, 99999);
    std::unordered_set<std::string> seen;
    QByteArray csv;
    csv.reserve(kCount * 48);
    while (static_cast<int>(seen.size()) < kCount) {
        const QByteArray callsign = randomCallsign(random);
        if (!seen.insert(callsign.toStdString()).second) {
            continue;
        }
        const int serial = number(random);
        csv += '"' + callsign + "\",\"Operator " + QByteArray::number(serial) + "\",\"Town " +
               QByteArray::number(serial % 977) + "\"," + states[serial % 8] + ",\"member\"\r\n";
    }
    QFile file(csvPath());
    if (file.open(QIODevice::WriteOnly)) {
        file.write(csv);
    }
}

QString MillionCallsigns::freshDatabase(const QString& name) const {
    const QString path = m_folder.filePath(name);
    QFile::remove(path);
    QProcess::execute(QStringLiteral("sqlite3"),
                      {path, QStringLiteral(".read '%1'").arg(QUILLRUN_CALLMAST_SCHEMA)});
    return path;
}

QString MillionCallsigns::filledDatabase() {
    if (m_filledDatabase.isEmpty()) {
        m_filledDatabase = freshDatabase(QStringLiteral("filled.mdb"));
        MasterCallsignStore store(Database::openFile(m_filledDatabase).value());
        MasterCsvImporter importer(store);
        (void)importer.start(csvPath());
        while (importer.importSlice()) {
        }
    }
    return m_filledDatabase;
}
