// An RTF file loaded into a script document, then saved and loaded again: whatever the reader
// made of the input, the writer must write a file the reader takes back unchanged.
#include "scripts/RtfReader.h"
#include "scripts/RtfWriter.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int argc = 1;
    static char name[] = "quillrun";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    QTextDocument document;
    if (!RtfReader::read(QByteArrayView(data, static_cast<qsizetype>(size)), document)) {
        return 0;
    }
    const QByteArray written = RtfWriter::write(document);
    QTextDocument readBack;
    readBack.setDefaultFont(document.defaultFont());
    if (!RtfReader::read(written, readBack) || RtfWriter::write(readBack) != written) {
        __builtin_trap();
    }
    return 0;
}
