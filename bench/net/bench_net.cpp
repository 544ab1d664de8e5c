#include "net/NetFolderCreator.h"
#include "net/windows/NetWindow.h"
#include "net/windows/NetWindows.h"
#include "shell/AppFolders.h"
#include "shell/Database.h"
#include "shell/SharedState.h"
#include "shell/windows/WindowRegistry.h"

#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <random>

namespace {

// A net folder whose log holds the given number of check-ins, made with a fixed seed.
QString makeNet(const QString& name, int checkIns) {
    const auto created =
        NetFolderCreator::create(AppFolders::netsFolder(), name, AppFolders::dataFolder());
    if (!created) {
        qFatal("%s", qPrintable(created.errorMessage()));
    }
    auto database = Database::openFile(created.value() + QStringLiteral("net.mdb")).value();
    std::mt19937 random(20261213);
    std::uniform_int_distribution<int> letter(0, 25);
    std::uniform_int_distribution<int> digit(0, 9);
    std::bernoulli_distribution flag(0.2);
    const auto mustSucceed = [](const auto& result) {
        if (!result.ok()) {
            qFatal("%s", qPrintable(result.errorMessage()));
        }
    };
    mustSucceed(database.beginTransaction());
    for (int n = 0; n < checkIns; ++n) {
        QString callsign;
        callsign += QChar(u'A' + letter(random));
        callsign += QChar(u'A' + letter(random));
        callsign += QChar(u'0' + digit(random));
        for (int i = 0; i < 3; ++i) {
            callsign += QChar(u'A' + letter(random));
        }
        mustSucceed(
            database.execute(QStringLiteral("INSERT INTO net (callsign, name, location, state, "
                                            "logtime, traffic, mobile, inout, out, comment) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                             {callsign, QStringLiteral("Operator %1").arg(n),
                              QStringLiteral("Millhaven"), QStringLiteral("NH"),
                              QStringLiteral("%1:%2:00")
                                  .arg(n / 60 % 24, 2, 10, QLatin1Char('0'))
                                  .arg(n % 60, 2, 10, QLatin1Char('0')),
                              flag(random) ? 1 : 0, flag(random) ? 1 : 0, 0, 0, QString()}));
    }
    mustSucceed(database.commitTransaction());
    database.close();
    return QDir::toNativeSeparators(created.value());
}

// Opens the net window on the folder until it is shown with its grid ready to scroll; returns
// the seconds it took and the grid's scroll range. The window is closed again outside the
// measured time.
double openNetWindowSeconds(const QString& folder, int& scrollRange) {
    SharedState::instance().NetFolder = folder;
    const auto start = std::chrono::steady_clock::now();
    auto* window =
        qobject_cast<NetWindow*>(WindowRegistry::instance().show(QStringLiteral("quillrun")));
    auto* grid = window->findChild<QTableView*>(QStringLiteral("TDBGrid1"));
    QCoreApplication::processEvents();
    scrollRange = grid->verticalScrollBar()->maximum();
    const auto end = std::chrono::steady_clock::now();
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return std::chrono::duration<double>(end - start).count();
}

void BM_OpenNetWindowWith10000CheckIns(benchmark::State& state) {
    static const QString fullNet = makeNet(QStringLiteral("Ten thousand"), 10000);
    static const QString emptyNet = makeNet(QStringLiteral("Empty"), 0);
    double emptySeconds = 0;
    double fullSeconds = 0;
    for (auto _ : state) {
        int scrollRange = 0;
        const double seconds = openNetWindowSeconds(fullNet, scrollRange);
        if (scrollRange == 0) {
            state.SkipWithError("the grid of the full net cannot scroll");
            return;
        }
        state.SetIterationTime(seconds);
        fullSeconds += seconds;
        emptySeconds += openNetWindowSeconds(emptyNet, scrollRange);
    }
    state.counters["empty_net_ms"] = emptySeconds * 1000.0 / double(state.iterations());
    state.counters["ratio_to_empty_net"] = fullSeconds / emptySeconds;
}
BENCHMARK(BM_OpenNetWindowWith10000CheckIns)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QTemporaryDir home;
    qputenv("QUILLRUN_HOME", home.path().toUtf8());
    qputenv("QUILLRUN_MSGNUM_FILE", home.filePath(QStringLiteral("msgnum.ini")).toUtf8());
    qputenv("QUILLRUN_SHIPPED_DATA", QUILLRUN_SHIPPED_DATA_DIR);
    QApplication application(argc, argv);
    if (const Result<> prepared = AppFolders::prepareFirstStart(); !prepared.ok()) {
        qFatal("%s", qPrintable(prepared.errorMessage()));
    }
    registerNetWindows();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    WindowRegistry::instance().discardAll();
    return 0;
}
