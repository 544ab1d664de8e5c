#include "scripts/RtfReader.h"
#include "scripts/RtfWriter.h"
#include "scripts/ScriptDocumentFile.h"

#include <QAbstractTextDocumentLayout>
#include <QTemporaryFile>
#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>

// The reader must stay under a second per megabyte for any input, hostile or not. Each shape is
// about one megabyte; "seconds_per_MB" is the figure to hold against that goal.
namespace {

constexpr qsizetype megabyte = 1024 * 1024;

QByteArray repeated(const QByteArray& head, const QByteArray& piece, const QByteArray& tail) {
    QByteArray rtf = head;
    rtf.reserve(megabyte + head.size() + tail.size() + piece.size());
    while (rtf.size() < megabyte) {
        rtf.append(piece);
    }
    return rtf + tail;
}

// A long script as the editor writes it: paragraphs of mixed faces, sizes, styles and colours.
QTextDocument& scriptDocument() {
    static QTextDocument document;
    if (document.isEmpty()) {
        QTextCursor cursor(&document);
        const QStringList families{QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif")};
        int paragraph = 0;
        while (document.characterCount() < megabyte / 4) {
            QTextCharFormat format;
            format.setFontFamilies({families.at(paragraph % 2)});
            format.setFontPointSize(10 + paragraph % 8);
            cursor.insertText(QStringLiteral("This is net control for the evening net. "), format);
            format.setFontWeight(paragraph % 3 == 0 ? QFont::Bold : QFont::Normal);
            format.setFontItalic(paragraph % 5 == 0);
            format.setForeground(QColor::fromHsv(paragraph * 37 % 360, 200, 200));
            cursor.insertText(QString::fromUtf8("Check-ins — “please call now” — café. "), format);
            cursor.insertBlock();
            ++paragraph;
        }
    }
    return document;
}

void BM_RtfRead(benchmark::State& state, const QByteArray& rtf) {
    for (auto _ : state) {
        QTextDocument document;
        const Result<> read = RtfReader::read(rtf, document);
        benchmark::DoNotOptimize(read.ok());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
    state.counters["seconds_per_MB"] = benchmark::Counter(
        double(rtf.size()) / double(megabyte),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_RtfRead_WrittenScript(benchmark::State& state) {
    BM_RtfRead(state, RtfWriter::write(scriptDocument()));
}
// Opening a file as the editor does: read into a new document, which then lays itself out.
void BM_ScriptOpen(benchmark::State& state, const QByteArray& rtf) {
    QTemporaryFile file;
    if (!file.open() || file.write(rtf) != rtf.size() || !file.flush()) {
        state.SkipWithError("cannot write the scratch file");
        return;
    }
    for (auto _ : state) {
        const Result<std::unique_ptr<QTextDocument>> loaded =
            ScriptDocumentFile::load(file.fileName(), ScriptDocumentFile::Kind::RichText, QFont());
        if (!loaded) {
            state.SkipWithError("the file does not load");
            return;
        }
        loaded.value()->setPageSize(QSizeF(600, 800));
        benchmark::DoNotOptimize(loaded.value()->documentLayout()->documentSize());
    }
    state.counters["seconds_per_MB"] = benchmark::Counter(
        double(rtf.size()) / double(megabyte),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ScriptOpen_WrittenScript(benchmark::State& state) {
    BM_ScriptOpen(state, RtfWriter::write(scriptDocument()));
}

void BM_RtfWrite_Script(benchmark::State& state) {
    const QTextDocument& document = scriptDocument();
    qsizetype written = 0;
    for (auto _ : state) {
        const QByteArray rtf = RtfWriter::write(document);
        written = rtf.size();
        benchmark::DoNotOptimize(rtf.data());
    }
    state.SetBytesProcessed(state.iterations() * written);
}

} // namespace

BENCHMARK(BM_RtfRead_WrittenScript)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RtfRead, PlainText, repeated("{\\rtf1\\ansi ", "The net is open. ", "}"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RtfRead, BoldToggledEveryCharacter,
                  repeated("{\\rtf1\\ansi ", "\\b a\\b0 b", "}"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RtfRead, UnicodeEscapes, repeated("{\\rtf1\\ansi\\uc1 ", "\\u1055\\'3f", "}"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RtfRead, SmallGroups, repeated("{\\rtf1\\ansi ", "{\\i x}", "}"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RtfRead, SkippedDestination,
                  repeated("{\\rtf1\\ansi {\\*\\unknown ", "{skipped \\b text}", "}}"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RtfRead, ManyColours,
                  repeated("{\\rtf1\\ansi{\\colortbl ;", "\\red1\\green2\\blue3;", "}\\cf9 x}"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RtfRead, NestedAMillionDeep, repeated("{\\rtf1 ", "{", ""))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RtfRead, BinaryData,
                  "{\\rtf1{\\pict\\bin" + QByteArray::number(megabyte) + " " +
                      QByteArray(megabyte, '{') + "}}")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptOpen_WrittenScript)->Unit(benchmark::kMillisecond);
// The most formatting the reader takes: paragraphs of the most runs one may hold, up to the
// most runs of a document. The time a hostile file can hold the editor up for.
BENCHMARK_CAPTURE(
    BM_ScriptOpen, MostRunsTheReaderTakes,
    "{\\rtf1\\ansi " +
        (QByteArray("\\b a\\b0 b").repeated(RtfReader::maximumRunsPerParagraph / 2) + "\\par ")
            .repeated(RtfReader::maximumRuns / RtfReader::maximumRunsPerParagraph - 1) +
        "}")
    ->Unit(benchmark::kMillisecond);
// A roster of bold call signs, paragraph after paragraph.
BENCHMARK_CAPTURE(BM_ScriptOpen, RosterParagraphs,
                  repeated("{\\rtf1\\ansi ",
                           QByteArray("\\b W1AW\\b0  checked in, ").repeated(150) + "\\par ", "}"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RtfWrite_Script)->Unit(benchmark::kMillisecond);
