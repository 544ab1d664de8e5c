#include "ProcessCommand.h"

#include "FileCaptureDevice.h"
#include "Recorder.h"
#include "VoxletSettings.h"
#include "WavFileReader.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTextStream>
#include <cstring>
#include <filesystem>

namespace {

QTextStream& errorStream() {
    static QTextStream stream(stderr);
    return stream;
}

// Log lines that cannot be written end the run: a trimmed file without its log is useless.
class AbortOnLogError : public LogWriteErrorHandler {
public:
    Answer logWriteFailed(const QString& message) override {
        errorStream() << "voxlet: " << message << Qt::endl;
        failed = true;
        return Abort;
    }
    bool failed = false;
};

std::optional<int> integerOption(const QString& text) {
    bool valid = false;
    const int value = text.toInt(&valid);
    return valid ? std::optional<int>(value) : std::nullopt;
}

} // namespace

// Any file name or long option means the command line was meant for batch mode, which then
// explains itself; single-dash options with their values are the window toolkit's own.
bool ProcessCommand::isRequested(int argc, char* argv[]) {
    for (int index = 1; index < argc; ++index) {
        const char* argument = argv[index];
        if (std::strncmp(argument, "--", 2) == 0 || std::strcmp(argument, "-h") == 0 ||
            argument[0] != '-')
            return true;
        ++index;
    }
    return false;
}

int ProcessCommand::run(const QStringList& arguments) {
    Options options;
    if (const Outcome parsed = parse(arguments, options); !parsed) {
        errorStream() << "voxlet: " << parsed.errorText() << Qt::endl;
        return 2;
    }
    if (options.helpShown)
        return 0;
    return execute(options);
}

Outcome ProcessCommand::parse(const QStringList& arguments, Options& options) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Without arguments voxlet records from the sound card. With --process it "
                       "keeps only the transmissions of an existing recording."));
    const QCommandLineOption process(QStringLiteral("process"),
                                     QStringLiteral("Process IN.wav into OUT.wav and OUT.LOG."));
    const QCommandLineOption squelch(QStringLiteral("squelch"),
                                     QStringLiteral("Squelch level, 0 to 100 (default 5)."),
                                     QStringLiteral("PERCENT"), QStringLiteral("5"));
    const QCommandLineOption delay(QStringLiteral("delay"),
                                   QStringLiteral("Squelch hang time, at least 30 (default 1000)."),
                                   QStringLiteral("MS"), QStringLiteral("1000"));
    const QCommandLineOption pip(QStringLiteral("pip"),
                                 QStringLiteral("Mark each transmission with a pip tone."));
    const QCommandLineOption noAntiClip(
        QStringLiteral("no-anticlip"),
        QStringLiteral("Do not keep the 30 ms before each transmission."));
    const QCommandLineOption calibration(
        QStringLiteral("calibration"),
        QStringLiteral("DC offset correction: off, cal or lock. Lock uses the calibration stored "
                       "in the settings file."),
        QStringLiteral("MODE"), QStringLiteral("off"));
    const QCommandLineOption calibrationFile(
        QStringLiteral("calibration-file"),
        QStringLiteral("Settings file whose calibration lock uses (default %1).")
            .arg(QDir::toNativeSeparators(VoxletSettings::standardFilePath())),
        QStringLiteral("FILE"));
    const QCommandLineOption start(
        QStringLiteral("start"),
        QStringLiteral("When the recording began, for the log (local time). Without it the "
                       "input's modification time less its length, since a recorder stamps a "
                       "file when it finishes it."),
        QStringLiteral("YYYY-MM-DD hh:mm:ss"));
    const QCommandLineOption format(
        QStringLiteral("format"),
        QStringLiteral("Output format: pcm, ulaw, alaw, ima, gsm, flac or opus."),
        QStringLiteral("FORMAT"), QStringLiteral("pcm"));
    const QCommandLineOption realTime(
        QStringLiteral("real-time"),
        QStringLiteral("Play the input at its own pace, as the sound card would."));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    parser.addOptions({process, squelch, delay, pip, noAntiClip, calibration, calibrationFile,
                       start, format, realTime, help});
    parser.addPositionalArgument(QStringLiteral("IN.wav"),
                                 QStringLiteral("PCM recording to read."));
    parser.addPositionalArgument(QStringLiteral("OUT.wav"), QStringLiteral("WAV file to write."));

    if (!parser.parse(arguments)) {
        return Outcome::failure(parser.errorText());
    }
    if (parser.isSet(help)) {
        QTextStream(stdout) << parser.helpText();
        options.helpShown = true;
        return Outcome::success();
    }
    if (!parser.isSet(process)) {
        return Outcome::failure(
            QStringLiteral("batch mode needs --process: voxlet --process IN.wav OUT.wav "
                           "[options] (without arguments voxlet opens its window)"));
    }
    const QStringList paths = parser.positionalArguments();
    if (paths.size() != 2) {
        return Outcome::failure(
            QStringLiteral("--process needs exactly two files, IN.wav and OUT.wav"));
    }
    options.inputPath = paths.at(0);
    options.outputPath = paths.at(1);

    const std::optional<int> percent = integerOption(parser.value(squelch));
    if (!percent || *percent < 0 || *percent > 100) {
        return Outcome::failure(QStringLiteral("--squelch takes a whole number from 0 to 100"));
    }
    options.squelch.squelchPercent = *percent;
    const std::optional<int> delayMs = integerOption(parser.value(delay));
    if (!delayMs || *delayMs < 0) {
        return Outcome::failure(QStringLiteral("--delay takes a whole number of milliseconds"));
    }
    options.squelch.delayMs = std::max(*delayMs, SquelchSettings::MinimumDelayMs);
    options.squelch.pip = parser.isSet(pip);
    options.squelch.antiClip = !parser.isSet(noAntiClip);

    const QString mode = parser.value(calibration).toLower();
    if (mode == QLatin1String("off"))
        options.calibration.mode = CalibrationRecord::Off;
    else if (mode == QLatin1String("cal"))
        options.calibration.mode = CalibrationRecord::Cal;
    else if (mode == QLatin1String("lock")) {
        const QString settingsPath = parser.isSet(calibrationFile)
                                         ? parser.value(calibrationFile)
                                         : VoxletSettings::standardFilePath();
        const std::optional<CalibrationRecord> stored = CalibrationRecord::fromBytes(
            VoxletSettings(settingsPath).calibration(CalibrationRecord::StoredSize));
        if (!stored) {
            return Outcome::failure(
                QStringLiteral("--calibration lock: no calibration stored in '%1'")
                    .arg(QDir::toNativeSeparators(settingsPath)));
        }
        options.calibration = *stored;
        options.calibration.mode = CalibrationRecord::Lock;
    } else {
        return Outcome::failure(QStringLiteral("--calibration takes off, cal or lock"));
    }
    if (parser.isSet(calibrationFile) && options.calibration.mode != CalibrationRecord::Lock) {
        return Outcome::failure(QStringLiteral("--calibration-file goes with --calibration lock"));
    }
    if (parser.isSet(start)) {
        options.start =
            QDateTime::fromString(parser.value(start), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        if (!options.start.isValid()) {
            return Outcome::failure(
                QStringLiteral("--start takes a time as \"YYYY-MM-DD hh:mm:ss\""));
        }
    }
    const std::optional<OutputFormat::Kind> kind = OutputFormat::fromKey(parser.value(format));
    if (!kind) {
        return Outcome::failure(
            QStringLiteral("--format takes pcm, ulaw, alaw, ima, gsm, flac or opus"));
    }
    options.format = *kind;
    options.realTime = parser.isSet(realTime);
    return Outcome::success();
}

int ProcessCommand::execute(const Options& options) {
    const QFileInfo input(options.inputPath);
    const QString logPath = RecordingLog::pathFor(QFileInfo(options.outputPath).absoluteFilePath());
    if (RecordingLog::sharesPathWithLog(options.outputPath)) {
        errorStream() << "voxlet: '" << options.outputPath
                      << "' would be its own log; give it a name ending in .WAV" << Qt::endl;
        return 1;
    }
    auto reader = std::make_unique<WavFileReader>();
    if (const Outcome opened = reader->open(options.inputPath); !opened) {
        errorStream() << "voxlet: " << opened.errorText() << Qt::endl;
        return 1;
    }
    if (!reader->warningText().isEmpty())
        errorStream() << "voxlet: warning: " << reader->warningText() << Qt::endl;
    // A hard link is the same file under another name: compare the files, not the names.
    std::error_code ignored;
    const std::filesystem::path inputFile = options.inputPath.toStdString();
    if (std::filesystem::equivalent(inputFile, options.outputPath.toStdString(), ignored)) {
        errorStream() << "voxlet: the output would overwrite the input '" << options.inputPath
                      << "'" << Qt::endl;
        return 1;
    }
    if (std::filesystem::equivalent(inputFile, logPath.toStdString(), ignored)) {
        errorStream() << "voxlet: the log would overwrite the input '" << options.inputPath << "'"
                      << Qt::endl;
        return 1;
    }
    const WaveFormat inputFormat = reader->format();
    if (!OutputFormat::choicesFor(inputFormat).contains(options.format)) {
        errorStream() << "voxlet: " << OutputFormat::nameOf(options.format)
                      << " cannot be made from stereo audio" << Qt::endl;
        return 1;
    }
    const QDateTime start = options.start.isValid()
                                ? options.start
                                : input.lastModified().addMSecs(-reader->dataBytes() * 1000 /
                                                                inputFormat.averageBytesPerSecond);
    auto device = std::make_unique<FileCaptureDevice>(
        std::move(reader), start,
        options.realTime ? FileCaptureDevice::RealTime : FileCaptureDevice::AsFastAsPossible);
    AbortOnLogError logErrors;
    Recorder recorder(std::move(device), options.calibration, &logErrors);
    recorder.setSquelchSettings(options.squelch);

    bool failed = false;
    QObject::connect(&recorder, &Recorder::message, [&](const QString&, const QString& text) {
        errorStream() << "voxlet: " << text << Qt::endl;
        failed = true;
    });
    QEventLoop loop;
    QObject::connect(&recorder, &Recorder::inputEnded, &loop, &QEventLoop::quit);
    QObject::connect(&recorder, &Recorder::stateChanged, &loop, [&](RecorderState state) {
        if (state != RecorderState::Recording)
            loop.quit();
    });
    // The output was named on the command line, so an old file of that name is replaced.
    if (!recorder.open(options.outputPath, inputFormat, options.format, ExistingFile::Replace))
        return 1;
    recorder.record();
    if (recorder.state() == RecorderState::Recording)
        loop.exec();
    recorder.stop();
    recorder.close();
    return failed || logErrors.failed ? 1 : 0;
}
