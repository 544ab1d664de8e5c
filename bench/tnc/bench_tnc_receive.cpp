#include "tnc/TncReceiveRules.h"

#include <QByteArray>
#include <QString>
#include <benchmark/benchmark.h>
#include <random>

namespace {

// TNC output as it comes: text lines with CR LF, now and then a backspace or a bell.
QByteArray tncOutput(qsizetype size) {
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> printable(0x20, 0x7E);
    std::uniform_int_distribution<int> roll(0, 99);
    QByteArray bytes;
    bytes.reserve(size);
    while (bytes.size() < size) {
        const int chance = roll(random);
        if (chance < 3) {
            bytes.append("\r\n");
        } else if (chance == 3) {
            bytes.append('\b');
        } else if (chance == 4) {
            bytes.append('\a');
        } else {
            bytes.append(static_cast<char>(printable(random)));
        }
    }
    return bytes;
}

// Received chunks into a pane kept at its limit, so every chunk also trims the pane. The line
// speed counter compares with a 9600-baud line (960 bytes a second).
void BM_TncReceiveIntoFullPane(benchmark::State& state) {
    const qsizetype chunkSize = state.range(0);
    const QByteArray stream = tncOutput(1 << 20);
    QString pane(TncReceiveRules::paneLimit, QChar(u'p'));
    qsizetype offset = 0;
    for (auto _ : state) {
        if (offset + chunkSize > stream.size()) {
            offset = 0;
        }
        const TncPaneEdit edit = TncReceiveRules::edit(pane.size(), stream.mid(offset, chunkSize));
        edit.applyTo(pane);
        benchmark::DoNotOptimize(pane.data());
        offset += chunkSize;
    }
    state.SetBytesProcessed(state.iterations() * chunkSize);
    state.counters["times_9600_baud"] = benchmark::Counter(
        static_cast<double>(state.iterations() * chunkSize) / 960.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TncReceiveIntoFullPane)->Arg(1)->Arg(64)->Arg(4096);

} // namespace

