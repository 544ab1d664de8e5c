#include "net/NetFolderCreator.h"
#include "net/NetLogModel.h"
#include "net/TrafficHeldModel.h"
#include "reports/HtmlNetReport.h"
#include "reports/Ics309Report.h"
#include "reports/NetExportFile.h"
#include "reports/NetReportReader.h"
#include "reports/NetSummaryFile.h"
#include "reports/ReportFileWriter.h"
#include "shell/AppFolders.h"
#include "shell/Database.h"
#include "shell/FixedRecordFile.h"
#include "shell/SharedState.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>

namespace {
constexpr int checkInCount = 10000;
constexpr int trafficCount = 2000;

// A net of ten thousand check-ins and two thousand traffic rows, made once with a fixed seed.
class ReportBenchNet {
public:
    static ReportBenchNet& instance() {
        static ReportBenchNet net;
        return net;
    }
    const QString& folder() const { return m_folder; }
    QString output(const QString& fileName) const { return m_home.filePath(fileName); }

private:
    ReportBenchNet() {
        qputenv("QUILLRUN_HOME", m_home.path().toUtf8());
        qputenv("QUILLRUN_SHIPPED_DATA", QUILLRUN_SHIPPED_DATA_DIR);
        AppFolders::prepareFirstStart();
        const auto created = NetFolderCreator::create(
            AppFolders::netsFolder(), QStringLiteral("Busy net"), AppFolders::dataFolder());
        if (!created) {
            qFatal("%s", qPrintable(created.errorMessage()));
        }
        m_folder = created.value();
        fill();
        SharedState& shared = SharedState::instance();
        shared.NetFolder = m_folder;
        shared.UseUtc = QStringLiteral("1");
        shared.TimeZoneLabel = QStringLiteral(" (UTC)");
        shared.CurrentNcs = {QStringLiteral("K1NCS"), QStringLiteral("18:00:00")};
    }

    void fill() const {
        const QDir folder(m_folder);
        const FixedRecordFile startEnd(folder.filePath(QStringLiteral("start.net")));
        for (const char* line : {"Start: 12/13/2026  6:00:00 PM", "End: 12/14/2026  4:00:00 AM"}) {
            QByteArray record(30, '\0');
            FixedRecordFile::setTextField(record, 0, 30, QString::fromLatin1(line));
            if (const Result<int> appended = startEnd.appendRecord(record); !appended) {
                qFatal("%s", qPrintable(appended.errorMessage()));
            }
        }
        std::mt19937 random(20261213);
        std::uniform_int_distribution<int> letter(0, 25);
        std::uniform_int_distribution<int> digit(0, 9);
        std::bernoulli_distribution flag(0.2);
        const auto callsign = [&] {
            return QString(QChar(u'A' + letter(random))) + QChar(u'0' + digit(random)) +
                   QChar(u'A' + letter(random)) + QChar(u'A' + letter(random));
        };
        Database log = Database::openFile(folder.filePath(QStringLiteral("net.mdb"))).value();
        (void)log.beginTransaction();
        for (int n = 0; n < checkInCount; ++n) {
            (void)log.execute(
                QStringLiteral("INSERT INTO net (callsign, name, location, state, logtime, "
                               "traffic, mobile, comment) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {callsign(), QStringLiteral("Operator & %1").arg(n), QStringLiteral("Millhaven"),
                 QStringLiteral("NH"),
                 QStringLiteral("%1:%2:%3")
                     .arg(n / 3600 % 24, 2, 10, QLatin1Char('0'))
                     .arg(n / 60 % 60, 2, 10, QLatin1Char('0'))
                     .arg(n % 60, 2, 10, QLatin1Char('0')),
                 flag(random) ? 1 : 0, flag(random) ? 1 : 0, QStringLiteral("<ok>")});
        }
        (void)log.commitTransaction();
        Database traffic =
            Database::openFile(folder.filePath(QStringLiteral("nettrfc.mdb"))).value();
        (void)traffic.beginTransaction();
        for (int n = 0; n < trafficCount; ++n) {
            (void)traffic.execute(
                QStringLiteral("INSERT INTO nettraffic (callsignfrom, \"traffic#\", "
                               "\"priority#\", goingto, passedto, passed) "
                               "VALUES (?, ?, ?, ?, ?, ?)"),
                {callsign(), QString::number(1 + digit(random)), QStringLiteral("4"),
                 QStringLiteral("Boston"), callsign(), flag(random) ? 0 : 1});
        }
        (void)traffic.commitTransaction();
    }

    QTemporaryDir m_home;
    QString m_folder;
};

NetReportData readNet(benchmark::State& state) {
    const Result<NetReportData> net =
        NetReportReader::read(ReportBenchNet::instance().folder(), SharedState::instance());
    if (!net) {
        state.SkipWithError(qPrintable(net.errorMessage()));
        return {};
    }
    return net.value();
}

void writeReport(benchmark::State& state, const QString& fileName, const QByteArray& contents) {
    if (!ReportFileWriter::write(ReportBenchNet::instance().output(fileName), contents)) {
        state.SkipWithError("the report file could not be written");
    }
}

// Each report from the net folder to its file on disk: reading, formatting and writing.
void NetExport_10000CheckIns2000Traffic(benchmark::State& state) {
    ReportBenchNet::instance();
    for (auto _ : state) {
        writeReport(state, QStringLiteral("net.txt"), NetExportFile::contents(readNet(state)));
    }
}
BENCHMARK(NetExport_10000CheckIns2000Traffic)->Unit(benchmark::kMillisecond);

void HtmlReport_10000CheckIns2000Traffic(benchmark::State& state) {
    const ReportBenchNet& net = ReportBenchNet::instance();
    for (auto _ : state) {
        const NetReportData data = readNet(state);
        NetLogModel log;
        (void)log.load(
            Database::openFile(QDir(net.folder()).filePath(QStringLiteral("net.mdb"))).value());
        TrafficHeldModel traffic;
        traffic.setDatabase(
            Database::openFile(QDir(net.folder()).filePath(QStringLiteral("nettrfc.mdb"))).value());
        writeReport(state, QStringLiteral("net.html"),
                    HtmlNetReport::contents(data, ReportTable::fromModel(log),
                                            ReportTable::fromModel(traffic)));
    }
}
BENCHMARK(HtmlReport_10000CheckIns2000Traffic)->Unit(benchmark::kMillisecond);

void NetSummary_10000CheckIns2000Traffic(benchmark::State& state) {
    ReportBenchNet::instance();
    for (auto _ : state) {
        writeReport(state, QStringLiteral("summary.txt"), NetSummaryFile::contents(readNet(state)));
    }
}
BENCHMARK(NetSummary_10000CheckIns2000Traffic)->Unit(benchmark::kMillisecond);

void Ics309Html_10000CheckIns2000Traffic(benchmark::State& state) {
    ReportBenchNet::instance();
    for (auto _ : state) {
        writeReport(state, QStringLiteral("ics309.html"), Ics309Report::html(readNet(state)));
    }
}
BENCHMARK(Ics309Html_10000CheckIns2000Traffic)->Unit(benchmark::kMillisecond);

void Ics309Pdf_10000CheckIns2000Traffic(benchmark::State& state) {
    const ReportBenchNet& net = ReportBenchNet::instance();
    for (auto _ : state) {
        if (!Ics309Report::writePdf(readNet(state), net.output(QStringLiteral("ics309.pdf")))) {
            state.SkipWithError("the PDF could not be written");
        }
    }
}
BENCHMARK(Ics309Pdf_10000CheckIns2000Traffic)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
