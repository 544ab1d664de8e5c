#include "ProcessCommand.h"

#include "FileCaptureDevice.h"
#include "Recorder.h"
#include "WavFileReader.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QTextStream>
#include <cstring>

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

bool ProcessCommand::isRequested(int argc, char* argv[]) {
    for (int index = 1; index < argc; ++index) {
        if (std::strcmp(argv[index], "--process") == 0 || std::strcmp(argv[index], "--help") == 0 ||
            std::strcmp(argv[index], "-h") == 0)
            return true;
    }
    return false;
}

int ProcessCommand::run(const QStringList& arguments) {
    QString problem;
    bool helpShown = false;
    const std::optional<Options> options = parse(arguments, problem, helpShown);
    if (helpShown)
        return 0;
    if (!options) {
        errorStream() << "voxlet: " << problem << Qt::endl;
        return 2;
    }
    return execute(*options);
}

std::optional<ProcessCommand::Options> ProcessCommand::parse(const QStringList& arguments,
                                                             QString& problem, bool& helpShown) {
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
    const QCommandLineOption calibration(QStringLiteral("calibration"),
                                         QStringLiteral("DC offset correction: off, cal or lock."),
                                         QStringLiteral("MODE"), QStringLiteral("off"));
    const QCommandLineOption format(QStringLiteral("format"),
                                    QStringLiteral("Output format: pcm, ulaw, alaw, ima or gsm."),
                                    QStringLiteral("FORMAT"), QStringLiteral("pcm"));
    const QCommandLineOption realTime(
        QStringLiteral("real-time"),
        QStringLiteral("Play the input at its own pace, as the sound card would."));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    parser.addOptions(
        {process, squelch, delay, pip, noAntiClip, calibration, format, realTime, help});
    parser.addPositionalArgument(QStringLiteral("IN.wav"),
                                 QStringLiteral("PCM recording to read."));
    parser.addPositionalArgument(QStringLiteral("OUT.wav"), QStringLiteral("WAV file to write."));

    if (!parser.parse(arguments)) {
        problem = parser.errorText();
        return std::nullopt;
    }
    if (parser.isSet(help)) {
        QTextStream(stdout) << parser.helpText();
        helpShown = true;
        return std::nullopt;
    }
    if (!parser.isSet(process)) {
        problem = QStringLiteral("options need --process IN.wav OUT.wav");
        return std::nullopt;
    }
    const QStringList paths = parser.positionalArguments();
    if (paths.size() != 2) {
        problem = QStringLiteral("--process needs exactly two files, IN.wav and OUT.wav");
        return std::nullopt;
    }
    Options options;
    options.inputPath = paths.at(0);
    options.outputPath = paths.at(1);

    const std::optional<int> percent = integerOption(parser.value(squelch));
    if (!percent || *percent < 0 || *percent > 100) {
        problem = QStringLiteral("--squelch takes a whole number from 0 to 100");
        return std::nullopt;
    }
    options.squelch.squelchPercent = *percent;
    const std::optional<int> delayMs = integerOption(parser.value(delay));
    if (!delayMs || *delayMs < 0) {
        problem = QStringLiteral("--delay takes a whole number of milliseconds");
        return std::nullopt;
    }
    options.squelch.delayMs = std::max(*delayMs, SquelchSettings::MinimumDelayMs);
    options.squelch.pip = parser.isSet(pip);
    options.squelch.antiClip = !parser.isSet(noAntiClip);

    const QString mode = parser.value(calibration).toLower();
    if (mode == QLatin1String("off"))
        options.calibration = CalibrationRecord::Off;
    else if (mode == QLatin1String("cal"))
        options.calibration = CalibrationRecord::Cal;
    else if (mode == QLatin1String("lock"))
        options.calibration = CalibrationRecord::Lock;
    else {
        problem = QStringLiteral("--calibration takes off, cal or lock");
        return std::nullopt;
    }
    const std::optional<OutputFormat::Kind> kind = OutputFormat::fromKey(parser.value(format));
    if (!kind) {
        problem = QStringLiteral("--format takes pcm, ulaw, alaw, ima or gsm");
        return std::nullopt;
    }
    options.format = *kind;
    options.realTime = parser.isSet(realTime);
    return options;
}

int ProcessCommand::execute(const Options& options) {
    const QFileInfo input(options.inputPath);
    const QFileInfo output(options.outputPath);
    const QString logPath = RecordingLog::pathFor(output.absoluteFilePath());
    auto reader = std::make_unique<WavFileReader>();
    if (!reader->open(options.inputPath)) {
        errorStream() << "voxlet: " << reader->errorText() << Qt::endl;
        return 1;
    }
    if (output.exists() && input.canonicalFilePath() == output.canonicalFilePath()) {
        errorStream() << "voxlet: the output would overwrite the input '" << options.inputPath
                      << "'" << Qt::endl;
        return 1;
    }
    if (input.canonicalFilePath() == QFileInfo(logPath).canonicalFilePath()) {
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
    auto device = std::make_unique<FileCaptureDevice>(
        std::move(reader), input.lastModified(),
        options.realTime ? FileCaptureDevice::RealTime : FileCaptureDevice::AsFastAsPossible);
    CalibrationRecord calibration;
    calibration.mode = options.calibration;
    AbortOnLogError logErrors;
    Recorder recorder(std::move(device), calibration, &logErrors);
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
    if (!recorder.open(options.outputPath, inputFormat, options.format))
        return 1;
    recorder.record();
    if (recorder.state() == RecorderState::Recording)
        loop.exec();
    recorder.stop();
    recorder.close();
    return failed || logErrors.failed ? 1 : 0;
}
