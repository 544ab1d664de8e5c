#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <zip.h>

// FCC licence files as the tests need them, written in the published layout: HD records of 51
// fields, EN of 27, AM of 18, pipe-delimited, dates mm/dd/yyyy.
namespace LicenceFiles {
inline QByteArray record(int fieldCount, const QList<std::pair<int, QByteArray>>& fields) {
    QList<QByteArray> all(fieldCount);
    for (const auto& [position, value] : fields) {
        all[position - 1] = value;
    }
    return all.join('|');
}

inline QByteArray hd(int id, const QByteArray& callsign, char status, const QByteArray& granted,
                     const QByteArray& expires) {
    return record(51, {{1, "HD"},
                       {2, QByteArray::number(id)},
                       {3, "0001234567"},
                       {5, callsign},
                       {6, QByteArray(1, status)},
                       {7, "HA"},
                       {8, granted},
                       {9, expires},
                       {44, granted}});
}

inline QByteArray en(int id, const QByteArray& callsign, const QByteArray& first,
                     const QByteArray& last, const QByteArray& entityName, const QByteArray& city,
                     const QByteArray& state, const QByteArray& zip) {
    return record(27, {{1, "EN"},
                       {2, QByteArray::number(id)},
                       {5, callsign},
                       {6, "L"},
                       {8, entityName},
                       {9, first},
                       {11, last},
                       {16, "1 Main St"},
                       {17, city},
                       {18, state},
                       {19, zip},
                       {24, first.isEmpty() ? "B" : "I"}});
}

inline QByteArray am(int id, const QByteArray& callsign, const QByteArray& operatorClass) {
    return record(18, {{1, "AM"}, {2, QByteArray::number(id)}, {5, callsign}, {6, operatorClass}});
}

// The lines joined with the line end given, ending with one.
inline QByteArray lines(const QList<QByteArray>& all, const QByteArray& lineEnd) {
    return all.join(lineEnd) + lineEnd;
}

// The set the import tests read: W1AW with an expired licence (id 100) and a newer active one
// (id 200), listed newest first; a club (K1CLB); an active licence without its EN line (N1MIS);
// accented names (N1ACC, in the encoding given); an expired licence alone (N1OLD); a short line
// (HD.dat line 7). HD.dat ends its lines with CR LF, EN.dat and AM.dat with LF.
struct Files {
    QByteArray hd;
    QByteArray en;
    QByteArray am;
};

inline Files standard(const QByteArray& accentedFirst = "JOSÉ",
                      const QByteArray& accentedLast = "GARCÍA") {
    Files files;
    files.hd = lines({hd(200, "W1AW", 'A', "03/01/2021", "03/01/2031"),
                      hd(100, "W1AW", 'E', "01/10/2010", "01/10/2020"),
                      hd(300, "K1CLB", 'A', "05/05/2019", "05/05/2029"),
                      hd(400, "N1MIS", 'A', "06/06/2022", "06/06/2032"),
                      hd(500, "N1ACC", 'A', "07/07/2023", "07/07/2033"),
                      hd(600, "N1OLD", 'E', "08/08/2008", "08/08/2018"),
                      "HD|700|short"},
                     "\r\n");
    files.en = lines({en(100, "W1AW", "OLD", "HOLDER", "", "HARTFORD", "CT", "06101"),
                      en(200, "W1AW", "JOHN", "SMITH", "", "NEWINGTON", "CT", "06111"),
                      en(300, "K1CLB", "", "", "Springfield Radio Club", "SPRINGFIELD", "MA",
                         "01101"),
                      en(500, "N1ACC", accentedFirst, accentedLast, "", "SAN JUAN", "PR", "00901"),
                      en(600, "N1OLD", "OLD", "TIMER", "", "BOSTON", "MA", "02101")},
                     "\n");
    files.am = lines({am(100, "W1AW", "T"), am(200, "W1AW", "G"), am(300, "K1CLB", ""),
                      am(400, "N1MIS", "E"), am(500, "N1ACC", "T"), am(600, "N1OLD", "A")},
                     "\n");
    return files;
}

inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The files in a folder, as an unpacked download.
inline bool writeFolder(const QString& folder, const Files& files) {
    QDir().mkpath(folder);
    return writeFile(folder + "/HD.dat", files.hd) && writeFile(folder + "/EN.dat", files.en) &&
           writeFile(folder + "/AM.dat", files.am);
}

// The files in a zip archive, as the FCC publishes them (with a file the import does not read).
inline bool writeZip(const QString& path, const Files& files) {
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
        return false;
    }
    const QList<std::pair<const char*, const QByteArray*>> entries{
        {"HD.dat", &files.hd}, {"EN.dat", &files.en}, {"AM.dat", &files.am}};
    static const QByteArray other = "CO|1|x\n";
    bool ok = true;
    for (const auto& [name, bytes] : entries) {
        zip_source_t* source = zip_source_buffer(archive, bytes->constData(),
                                                 static_cast<zip_uint64_t>(bytes->size()), 0);
        ok = ok && source && zip_file_add(archive, name, source, ZIP_FL_OVERWRITE) >= 0;
    }
    zip_source_t* source = zip_source_buffer(archive, other.constData(), other.size(), 0);
    ok = ok && source && zip_file_add(archive, "CO.dat", source, ZIP_FL_OVERWRITE) >= 0;
    return zip_close(archive) == 0 && ok;
}
} // namespace LicenceFiles
