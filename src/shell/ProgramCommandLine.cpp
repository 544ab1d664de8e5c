#include "ProgramCommandLine.h"

std::optional<ProgramCommandLine> ProgramCommandLine::answer(const QStringList& arguments,
                                                             const QString& programName,
                                                             const QString& version,
                                                             const QString& description) {
    for (const QString& argument : arguments.mid(1)) {
        if (argument == QLatin1String("--version") || argument == QLatin1String("-v")) {
            return ProgramCommandLine{QStringLiteral("%1 %2\n").arg(programName, version), 0};
        }
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            return ProgramCommandLine{QStringLiteral("Usage: %1 [--version] [--help]\n\n%2\n\n"
                                                     "  -h, --help     show this text and exit\n"
                                                     "  -v, --version  show the version and exit\n")
                                          .arg(programName, description),
                                      0};
        }
    }
    return std::nullopt;
}
