// The small record files of a net folder and the program's settings and message-number files,
// as they come from a disk, another machine or an older version: the input is cut into one
// piece per file, each read back through the program's own readers.
#include "net/NetFolderFiles.h"
#include "shell/MessageNumberFile.h"
#include "shell/OperatorSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {

const char* const fileNames[] = {"net.inf", "ncs.net", "start.net",    "freq.inf",  "net.lck",
                                 "net.cmt", "ql.lof",  "quillrun.inf", "msgnum.ini"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir folder;
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // Pieces are separated by the byte 0x1E; missing pieces leave their file empty.
    const QList<QByteArray> pieces = input.split('\x1e');
    qsizetype piece = 0;
    for (const char* name : fileNames) {
        QFile file(QDir(folder.path()).filePath(QString::fromLatin1(name)));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            return 0;
        }
        file.write(pieces.value(piece++));
    }
    const NetFolderFiles files(folder.path());
    (void)files.readTimeSetting();
    (void)files.readCurrentNetControl();
    (void)files.readStartLine();
    (void)files.readLatestLine();
    (void)files.readFrequency();
    (void)files.readLocked();
    (void)files.readNetComment();
    (void)files.readGridLayout(QStringLiteral("quillrun"));
    (void)OperatorSettings::load(QDir(folder.path()).filePath(QStringLiteral("quillrun.inf")));
    (void)MessageNumberFile(QDir(folder.path()).filePath(QStringLiteral("msgnum.ini"))).read();
    return 0;
}
