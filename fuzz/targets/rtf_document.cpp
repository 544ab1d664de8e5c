// An RTF file loaded into a script document.
#include "scripts/RtfReader.h"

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
    (void)RtfReader::read(QByteArrayView(data, static_cast<qsizetype>(size)), document);
    return 0;
}
