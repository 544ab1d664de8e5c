#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The few options a desktop program answers on its command line before it opens a window, so
// they work without a display: --version and --help.
struct ProgramCommandLine {
    QString text; // what to print on standard output
    int exitCode = 0;

    // nullopt when the program should start as usual; other arguments are left to Qt.
    static std::optional<ProgramCommandLine> answer(const QStringList& arguments,
                                                    const QString& programName,
                                                    const QString& version,
                                                    const QString& description);
};
