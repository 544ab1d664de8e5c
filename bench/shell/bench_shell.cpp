// The database layer on a master database of a million records: opening a source must load
// keys only, so it stays well under a second and far below reading every row.
#include "shell/Database.h"
#include "shell/RecordSource.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
constexpr int recordCount = 1'000'000;

// The shipped master schema filled with a million generated stations (fixed seed).
const QString& millionRecordDatabase() {
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("callmast.mdb"));
        QProcess shell;
        shell.start(QStringLiteral("sqlite3"),
                    {file, QStringLiteral(".read ") + QStringLiteral(QUILLRUN_CALLMAST_SCHEMA)});
        if (!shell.waitForFinished(-1) || shell.exitCode() != 0)
            qFatal("cannot build the master database");
        Database database;
        if (!database.open(file).ok())
            qFatal("cannot open %s", qPrintable(file));
        QRandomGenerator generator(1979);
        database.beginTransaction();
        QSqlQuery insert(database.connection());
        insert.prepare(QStringLiteral("INSERT INTO Callmast (callsign, fname, location, state, "
                                      "comments) VALUES (?, ?, ?, ?, ?)"));
        const QStringList states = {"NH", "MA", "VT", "ME", "CT", "RI", "NY"};
        for (int record = 0; record < recordCount; ++record) {
            const QString letters = QString::number(generator.bounded(26 * 26 * 26), 36).toUpper();
            insert.addBindValue(QStringLiteral("%1%2%3")
                                    .arg(QChar('K' + generator.bounded(3)))
                                    .arg(generator.bounded(10))
                                    .arg(letters));
            insert.addBindValue(QStringLiteral("Name%1").arg(generator.bounded(50000)));
            insert.addBindValue(QStringLiteral("Town%1").arg(generator.bounded(9000)));
            insert.addBindValue(states.at(generator.bounded(states.size())));
            insert.addBindValue(QStringLiteral("net regular"));
            if (!insert.exec())
                qFatal("cannot fill the master database");
        }
        database.commitTransaction();
        return file;
    }();
    return path;
}

// Anchor: what opening would cost if it read every field of every row.
double secondsToReadEveryRow(const Database& database, const QString& name) {
    QElapsedTimer timer;
    timer.start();
    QSqlQuery query(database.connection());
    query.setForwardOnly(true);
    query.exec(QStringLiteral("SELECT * FROM %1").arg(Database::quotedName(name)));
    qint64 fields = 0;
    while (query.next()) {
        const QSqlRecord record = query.record();
        for (int field = 0; field < record.count(); ++field)
            fields += record.value(field).toString().size();
    }
    benchmark::DoNotOptimize(fields);
    return double(timer.nsecsElapsed()) / 1e9;
}

void openWithRatioToReadingEveryRow(benchmark::State& state, const QString& name) {
    Database database;
    database.open(millionRecordDatabase());
    const double everyRowSeconds = secondsToReadEveryRow(database, name);
    qint64 openNanoseconds = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        RecordSource source;
        if (!source.open(database, name).ok())
            state.SkipWithError("open failed");
        benchmark::DoNotOptimize(source.recordCount());
        openNanoseconds += timer.nsecsElapsed();
    }
    const double openSeconds = double(openNanoseconds) / 1e9 / double(state.iterations());
    state.counters["read_every_row_s"] = everyRowSeconds;
    state.counters["open_to_read_every_row_ratio"] = openSeconds / everyRowSeconds;
}
} // namespace

static void BM_OpenMillionRecordTable(benchmark::State& state) {
    openWithRatioToReadingEveryRow(state, QStringLiteral("Callmast"));
}
BENCHMARK(BM_OpenMillionRecordTable)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_OpenMillionRecordViewByCallsign(benchmark::State& state) {
    openWithRatioToReadingEveryRow(state, QStringLiteral("qry:callsign:ascending"));
}
BENCHMARK(BM_OpenMillionRecordViewByCallsign)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_OpenMillionRecordViewByNameDescending(benchmark::State& state) {
    openWithRatioToReadingEveryRow(state, QStringLiteral("qry:fname:descending"));
}
BENCHMARK(BM_OpenMillionRecordViewByNameDescending)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_MoveNextThroughTenThousandOfAMillion(benchmark::State& state) {
    RecordSource source;
    source.open(millionRecordDatabase(), QStringLiteral("qry:callsign:ascending"));
    for (auto _ : state) {
        source.moveFirst();
        for (int step = 0; step < 10'000; ++step)
            source.moveNext();
        benchmark::DoNotOptimize(source.text(QStringLiteral("callsign")));
    }
    state.SetItemsProcessed(state.iterations() * 10'000);
}
BENCHMARK(BM_MoveNextThroughTenThousandOfAMillion)->Unit(benchmark::kMillisecond);

static void BM_FindCallsignEqualsInAMillion(benchmark::State& state) {
    RecordSource source;
    source.open(millionRecordDatabase(), QStringLiteral("qry:callsign:ascending"));
    source.moveLast();
    const QString callsign = source.text(QStringLiteral("callsign")).toLower();
    for (auto _ : state) {
        source.findFirst(Criterion::equals(QStringLiteral("callsign"), callsign));
        if (source.noMatch())
            state.SkipWithError("no match");
    }
}
BENCHMARK(BM_FindCallsignEqualsInAMillion)->Unit(benchmark::kMillisecond);

static void BM_FindCallsignContainsInAMillion(benchmark::State& state) {
    RecordSource source;
    source.open(millionRecordDatabase(), QStringLiteral("qry:callsign:ascending"));
    for (auto _ : state) {
        source.findFirst(Criterion::contains(QStringLiteral("callsign"), QStringLiteral("zz")));
        benchmark::DoNotOptimize(source.noMatch());
    }
}
BENCHMARK(BM_FindCallsignContainsInAMillion)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
