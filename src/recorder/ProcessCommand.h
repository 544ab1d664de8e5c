#pragma once

#include "CalibrationRecord.h"
#include "Outcome.h"
#include "OutputFormat.h"
#include "SquelchSettings.h"

#include <QDateTime>
#include <QStringList>

// voxlet --process IN.wav OUT.wav: runs the recording engine over an existing recording and
// writes the trimmed WAV file and its log, with no window. Runs on the main thread.
class ProcessCommand {
public:
    static bool isRequested(int argc, char* argv[]);
    // Parses the arguments and runs; returns the exit code. Needs a Qt application object.
    static int run(const QStringList& arguments);

    struct Options {
        QString inputPath;
        QString outputPath;
        SquelchSettings squelch;
        CalibrationRecord calibration;
        // Invalid: the input's modification time less its length.
        QDateTime start;
        OutputFormat::Kind format = OutputFormat::Pcm;
        bool realTime = false;
        // The help went to stdout; nothing is to run.
        bool helpShown = false;
    };

    // Fills options from the arguments, or says which argument is wrong.
    static Outcome parse(const QStringList& arguments, Options& options);

private:
    static int execute(const Options& options);
};
