#include "LicenceFiles.h"
#include "MillionCallsigns.h"

#include <QDir>
#include <QFile>
#include <random>
#include <unordered_set>

namespace {
QByteArray record(int fieldCount, std::initializer_list<std::pair<int, QByteArray>> fields) {
    QList<QByteArray> all(fieldCount);
    for (const auto& [position, value] : fields) {
        all[position - 1] = value;
    }
    return all.join('|') + "\r\n";
}
} // namespace

LicenceFiles::LicenceFiles(int licences) {
    std::mt19937 random(20261215);
    static const char* const states[] = {"MA", "NH", "ME", "VT", "CT", "RI", "NY", "TX"};
    static const char* const classes[] = {"E", "G", "T", "A", "T", "G", "E", "T"};
    std::uniform_int_distribution<int> number(0, 99999);
    std::unordered_set<std::string> seen;
    QByteArray hd;
    QByteArray en;
    QByteArray am;
    QByteArray csv;
    hd.reserve(qsizetype(licences) * 110);
    en.reserve(qsizetype(licences) * 130);
    am.reserve(qsizetype(licences) * 50);
    csv.reserve(qsizetype(licences) * 48);
    int id = 1000000;
    while (static_cast<int>(seen.size()) < licences) {
        const QByteArray callsign = MillionCallsigns::randomCallsign(random);
        if (!seen.insert(callsign.toStdString()).second) {
            continue;
        }
        const QByteArray usi = QByteArray::number(++id);
        const int serial = number(random);
        const QByteArray granted = QByteArray::number(1 + serial % 12).rightJustified(2, '0') +
                                   "/15/" + QByteArray::number(2016 + serial % 10);
        const QByteArray expires = granted.left(6) + QByteArray::number(2026 + serial % 10);
        const QByteArray first = "OPERATOR";
        const QByteArray last = "NUMBER" + QByteArray::number(serial);
        const QByteArray city = "TOWN " + QByteArray::number(serial % 977);
        const QByteArray state = states[serial % 8];
        hd += record(51, {{1, "HD"}, {2, usi}, {3, "0009876543"}, {5, callsign}, {6, "A"},
                          {7, "HA"}, {8, granted}, {9, expires}, {43, granted}, {44, granted}});
        en += record(27, {{1, "EN"}, {2, usi}, {5, callsign}, {6, "L"}, {8, first + " " + last},
                          {9, first}, {11, last}, {16, "1 MAIN ST"}, {17, city}, {18, state},
                          {19, "0" + QByteArray::number(1000 + serial % 9000)},
                          {23, "0001234567"}, {24, "I"}});
        am += record(18, {{1, "AM"}, {2, usi}, {5, callsign}, {6, classes[serial % 8]},
                          {8, QByteArray::number(serial % 13)}});
        csv += '"' + callsign + "\",\"Operator Number" + QByteArray::number(serial) +
               "\",\"Town " + QByteArray::number(serial % 977) + "\"," + state + ",\"\"\r\n";
    }
    m_lines = qint64(licences) * 3;
    QDir().mkpath(folder());
    for (const auto& [name, bytes] : {std::pair<QString, const QByteArray*>{"HD.dat", &hd},
                                      {"EN.dat", &en},
                                      {"AM.dat", &am}}) {
        QFile file(QDir(folder()).filePath(name));
        if (file.open(QIODevice::WriteOnly)) {
            file.write(*bytes);
        }
    }
    QFile file(csvPath());
    if (file.open(QIODevice::WriteOnly)) {
        file.write(csv);
    }
}
