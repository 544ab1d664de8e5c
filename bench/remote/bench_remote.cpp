// A flood of malformed datagrams against the remote check-in service on loopback: how fast
// they are dropped, how long the event loop is kept from other work (a window would wait that
// long), whether a real check-in sent after the flood still arrives, and what memory it costs.
#include "remote/RemoteCheckInService.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QUdpSocket>
#include <atomic>
#include <benchmark/benchmark.h>
#include <thread>

namespace {

// Peak resident memory of this process, in KiB.
long peakResidentKib() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').first().toLong();
        }
    }
    return -1;
}

void floodOfMalformedDatagrams(benchmark::State& state) {
    constexpr int floodSize = 100000;
    const QList<QByteArray> malformed{
        "acs\x01\x02,",        "acs,", "acs" + QByteArray(40, 'X') + ",",
        QByteArray(1400, 'z'), "css",  "acsA B,"};
    for (auto _ : state) {
        RemoteSettings settings;
        settings.listenPort = 0;
        settings.replyHost = QStringLiteral("127.0.0.1");
        bool checkedIn = false;
        RemoteCheckInService service(
            settings,
            [](const QString&) {
                return Result<std::optional<QStringList>>(std::optional<QStringList>());
            },
            [&](const QStringList& callsigns) {
                checkedIn = callsigns.contains(QStringLiteral("N2TEST"));
                return RemoteCheckInService::StoreOutcome{};
            });
        if (!service.start().ok()) {
            state.SkipWithError("cannot bind a loopback port");
            return;
        }
        const quint16 port = service.listeningPort();
        QElapsedTimer clock;
        QElapsedTimer sinceLastDatagram;
        qint64 lastDatagramNs = 0;
        QObject::connect(&service, &RemoteCheckInService::changed, [&] {
            lastDatagramNs = clock.nsecsElapsed();
            sinceLastDatagram.restart();
        });

        // The event loop's longest gap while the flood runs, seen by a 1 ms timer.
        QElapsedTimer sinceTick;
        qint64 longestGapNs = 0;
        QTimer tick;
        tick.setInterval(1);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longestGapNs = std::max(longestGapNs, sinceTick.nsecsElapsed());
            sinceTick.restart();
        });

        std::atomic<bool> sent{false};
        clock.start();
        sinceLastDatagram.start();
        sinceTick.start();
        tick.start();
        std::thread sender([&] {
            QUdpSocket socket;
            for (int index = 0; index < floodSize; ++index) {
                socket.writeDatagram(malformed[index % malformed.size()], QHostAddress::LocalHost,
                                     port);
            }
            sent = true;
        });
        // The flood is over once the sender is done and nothing came for a while; what the
        // system's receive buffer could not hold was dropped before the program saw it.
        while (!(sent && sinceLastDatagram.elapsed() > 200) && clock.elapsed() < 60000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        sender.join();
        tick.stop();
        const double floodSeconds = static_cast<double>(lastDatagramNs) / 1e9;

        QUdpSocket station;
        QElapsedTimer checkInClock;
        checkInClock.start();
        station.writeDatagram("acsN2TEST,after the flood", QHostAddress::LocalHost, port);
        while (!checkedIn && checkInClock.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        state.SetIterationTime(floodSeconds);
        state.counters["handled"] =
            static_cast<double>(service.counts().malformed + service.counts().queueFull);
        state.counters["handled_per_s"] =
            static_cast<double>(service.counts().malformed + service.counts().queueFull) /
            floodSeconds;
        state.counters["longest_loop_gap_ms"] = static_cast<double>(longestGapNs) / 1e6;
        state.counters["checkin_after_flood"] = checkedIn ? 1 : 0;
        state.counters["checkin_latency_ms"] =
            static_cast<double>(checkInClock.nsecsElapsed()) / 1e6;
        state.counters["peak_rss_MiB"] = static_cast<double>(peakResidentKib()) / 1024.0;
    }
}
BENCHMARK(floodOfMalformedDatagrams)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
