// quillrun-callsigns: the master call-sign database on the command line, for a weekly licence
// update from cron as much as for a look-up; and a net's check-ins as an ADIF log.
#include "callsigns/FccLicenceImporter.h"
#include "callsigns/MasterCallsignStore.h"
#include "callsigns/MasterCsvExporter.h"
#include "callsigns/MasterCsvImporter.h"
#include "callsigns/MasterImportLock.h"
#include "callsigns/MasterTable.h"
#include "net/NetFolderFiles.h"
#include "reports/AdifNetLog.h"
#include "reports/NetReportReader.h"
#include "reports/ReportFileWriter.h"
#include "shell/AppFolders.h"
#include "shell/SharedState.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>
#include <unistd.h>

namespace {
const QString kProgram = QStringLiteral("quillrun-callsigns");

int fail(const QString& message) {
    QTextStream(stderr) << kProgram << ": " << message << Qt::endl;
    return 1;
}

// The database named, or the one quillrun uses (made from the shipped template on first use).
Result<QString> databasePath(const QString& named) {
    if (!named.isEmpty()) {
        return named;
    }
    if (Result<> prepared = AppFolders::prepareFirstStart(); !prepared.ok()) {
        return *prepared.failure();
    }
    return MasterTable::databasePath();
}

int importCsv(MasterCallsignStore& store, const QString& file) {
    MasterCsvImporter importer(store);
    if (Result<> started = importer.start(file); !started.ok()) {
        return fail(started.errorMessage());
    }
    while (importer.importSlice()) {
    }
    importer.stop();
    if (importer.failure()) {
        return fail(importer.failure()->message());
    }
    QTextStream(stdout) << importer.addedCount() << " records added, " << importer.skippedCount()
                        << " skipped." << Qt::endl;
    return 0;
}

int importLicences(MasterCallsignStore& store, const QString& path,
                   FccLicenceImporter::Options options) {
    FccLicenceImporter importer(store, options);
    // Progress only for a person watching; cron gets the outcome alone.
    const bool watched = isatty(fileno(stderr)) != 0;
    QString lastStep;
    const Result<FccLicenceImporter::Outcome> imported =
        importer.run(path, [&](const QString& step, int permille) {
            if (watched && (step != lastStep || permille % 100 == 0)) {
                QTextStream(stderr) << "\r" << step << " " << permille / 10 << "%   "
                                    << Qt::flush;
                lastStep = step;
            }
        });
    if (watched) {
        QTextStream(stderr) << "\n" << Qt::flush;
    }
    if (!imported.ok()) {
        return fail(imported.errorMessage() + QStringLiteral(" Nothing was changed."));
    }
    const FccLicenceImporter::Outcome& outcome = imported.value();
    QTextStream(stdout) << outcome.added << " records added, " << outcome.updated << " updated."
                        << Qt::endl;
    if (outcome.malformedCount > 0) {
        QTextStream errors(stderr);
        errors << outcome.malformedCount
               << (outcome.malformedCount == 1 ? " line could not be read and was passed over:\n"
                                               : " lines could not be read and were passed over:\n");
        for (const QString& line : outcome.malformed) {
            errors << "  " << line << "\n";
        }
        if (outcome.malformedCount > outcome.malformed.size()) {
            errors << "  ...\n";
        }
        errors << Qt::flush;
    }
    return 0;
}

int exportCsv(MasterCallsignStore& store, const QString& file, bool replace) {
    if (QFileInfo::exists(file) && !replace) {
        return fail(QStringLiteral("%1 already exists; add --force to replace it.")
                        .arg(QDir::toNativeSeparators(file)));
    }
    MasterCsvExporter exporter(store);
    if (Result<> started = exporter.start(MasterTable::defaultView(), file); !started.ok()) {
        return fail(started.errorMessage());
    }
    if (Result<> finished = exporter.exportRest(); !finished.ok()) {
        return fail(finished.errorMessage());
    }
    QTextStream(stdout) << exporter.writtenCount() << " records written." << Qt::endl;
    return 0;
}

// The net's own settings (time, frequency, net control) as opening it in quillrun reads them.
int exportAdif(const QString& netFolder, const QString& file, const QString& mode, bool replace) {
    if (!QFileInfo(netFolder).isDir()) {
        return fail(QStringLiteral("%1 is not a net folder.").arg(QDir::toNativeSeparators(netFolder)));
    }
    if (QFileInfo::exists(file) && !replace) {
        return fail(QStringLiteral("%1 already exists; add --force to replace it.")
                        .arg(QDir::toNativeSeparators(file)));
    }
    SharedState& shared = SharedState::instance();
    const NetFolderFiles files(netFolder);
    shared.NetFolder = QDir(netFolder).absolutePath() + QDir::separator();
    shared.setUseUtc(files.readTimeSetting().value_or(QString()) == QLatin1String("1"));
    shared.NetFrequency = files.readFrequency().value_or(QString());
    shared.CurrentNcs = files.readCurrentNetControl().value_or(NetControlRecord{});
    const Result<NetReportData> net = NetReportReader::read(shared.NetFolder, shared);
    if (!net.ok()) {
        return fail(net.errorMessage());
    }
    const Result<QByteArray> adif = AdifNetLog::contents(
        net.value(), mode.isEmpty() ? AdifNetLog::readMode(netFolder) : mode,
        QDateTime::currentDateTimeUtc());
    if (!adif.ok()) {
        return fail(adif.errorMessage());
    }
    if (Result<> written = ReportFileWriter::write(file, adif.value()); !written.ok()) {
        return fail(written.errorMessage());
    }
    return 0;
}

int lookUp(MasterCallsignStore& store, const QString& callsign) {
    const Result<std::optional<MasterRecord>> found = store.find(callsign.trimmed());
    if (!found.ok()) {
        return fail(found.errorMessage());
    }
    if (!found.value()) {
        return fail(QStringLiteral("%1 is not in the master database.").arg(callsign.toUpper()));
    }
    const MasterRecord& record = *found.value();
    QTextStream out(stdout);
    out << record.callsign << "\t" << record.fname << "\t" << record.location << "\t"
        << record.state << "\t" << record.comments;
    if (const auto licence = store.licenceOf(record.callsign).valueOr(std::nullopt)) {
        out << "\t" << licence->hint(QDate::currentDate());
    }
    out << Qt::endl;
    return 0;
}
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(kProgram);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "The master call-sign database of quillrun.\n\n"
        "  import-csv FILE                  adds the records of a CSV file\n"
        "  import-fcc [--all] [--replace] ZIP|FOLDER\n"
        "                                   imports the FCC licence files (l_amat.zip)\n"
        "  export-csv [--force] FILE        writes every record to a CSV file\n"
        "  count                            prints the number of records\n"
        "  lookup CALL                      prints the record of a call sign\n"
        "  export-adif [--mode MODE] [--force] NETFOLDER FILE.adi\n"
        "                                   writes a net's check-ins as an ADIF log"));
    parser.addHelpOption();
    const QCommandLineOption databaseOption(
        QStringLiteral("database"),
        QStringLiteral("The database file; quillrun's own (callmast.mdb) by default."),
        QStringLiteral("path"));
    const QCommandLineOption allOption(QStringLiteral("all"),
                                       QStringLiteral("import-fcc: every licence, not only "
                                                      "active ones."));
    const QCommandLineOption replaceOption(
        QStringLiteral("replace"),
        QStringLiteral("import-fcc: replace what was entered for stored call signs (name, "
                       "phone, e-mail, comments)."));
    const QCommandLineOption forceOption(QStringLiteral("force"),
                                         QStringLiteral("export-csv, export-adif: replace an "
                                                        "existing file."));
    const QCommandLineOption modeOption(
        QStringLiteral("mode"),
        QStringLiteral("export-adif: the ADIF mode; the net's own choice (FM unless set) by "
                       "default."),
        QStringLiteral("mode"));
    parser.addOptions({databaseOption, allOption, replaceOption, forceOption, modeOption});
    parser.addPositionalArgument(QStringLiteral("command"),
                                 QStringLiteral("import-csv, import-fcc, export-csv, count or "
                                                "lookup"));
    parser.process(application);

    const QStringList arguments = parser.positionalArguments();
    const QString command = arguments.value(0);
    const QHash<QString, int> argumentCounts{{QStringLiteral("import-csv"), 2},
                                             {QStringLiteral("import-fcc"), 2},
                                             {QStringLiteral("export-csv"), 2},
                                             {QStringLiteral("count"), 1},
                                             {QStringLiteral("lookup"), 2},
                                             {QStringLiteral("export-adif"), 3}};
    if (!argumentCounts.contains(command) || arguments.size() != argumentCounts.value(command)) {
        return fail(QStringLiteral("unknown command or wrong arguments; see --help."));
    }
    if (command == QLatin1String("export-adif")) {
        return exportAdif(arguments.value(1), arguments.value(2), parser.value(modeOption).trimmed(),
                          parser.isSet(forceOption));
    }
    const Result<QString> path = databasePath(parser.value(databaseOption));
    if (!path.ok()) {
        return fail(path.errorMessage());
    }
    const bool writes = command.startsWith(QLatin1String("import-"));
    // Held until the program ends, so no import of quillrun's runs meanwhile.
    Result<std::unique_ptr<MasterImportLock>> lock = writes
                                                         ? MasterImportLock::take(path.value())
                                                         : Result<std::unique_ptr<MasterImportLock>>(nullptr);
    if (!lock.ok()) {
        return fail(lock.errorMessage());
    }
    Result<Database> opened = Database::openFile(path.value());
    if (!opened.ok()) {
        return fail(opened.errorMessage());
    }
    MasterCallsignStore store(std::move(opened).value());
    if (Result<> upgraded = store.upgradeSchema(); !upgraded.ok()) {
        if (command == QLatin1String("import-fcc")) {
            return fail(upgraded.errorMessage());
        }
        QTextStream(stderr) << kProgram << ": " << upgraded.errorMessage() << Qt::endl;
    }
    const QString argument = arguments.value(1);
    if (command == QLatin1String("import-csv")) {
        return importCsv(store, argument);
    }
    if (command == QLatin1String("import-fcc")) {
        FccLicenceImporter::Options options;
        options.allStatuses = parser.isSet(allOption);
        options.operatorFields = parser.isSet(replaceOption)
                                     ? MasterCallsignStore::OperatorFields::Replace
                                     : MasterCallsignStore::OperatorFields::Keep;
        return importLicences(store, argument, options);
    }
    if (command == QLatin1String("export-csv")) {
        return exportCsv(store, argument, parser.isSet(forceOption));
    }
    if (command == QLatin1String("lookup")) {
        return lookUp(store, argument);
    }
    const Result<int> count = store.countWithCallsign();
    if (!count.ok()) {
        return fail(count.errorMessage());
    }
    QTextStream(stdout) << count.value() << Qt::endl;
    return 0;
}
