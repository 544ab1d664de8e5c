// The command line of voxlet --process: the input is split into arguments at NUL bytes.
#include "recorder/ProcessCommand.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int argc = 1;
    static char name[] = "voxlet";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    // --calibration lock reads the settings file: an empty folder, not the user's own.
    static const QTemporaryDir configuration;
    static const bool configured =
        qputenv("VOXLET_CONFIG_DIR", QFile::encodeName(configuration.path()));
    (void)configured;
    QStringList arguments{QStringLiteral("voxlet")};
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const QByteArray& argument : input.split('\0')) {
        arguments.append(QString::fromUtf8(argument));
    }
    ProcessCommand::Options options;
    const Outcome parsed = ProcessCommand::parse(arguments, options);
    // A refusal always says why.
    if (!parsed && parsed.errorText().isEmpty()) {
        __builtin_trap();
    }
    return 0;
}
