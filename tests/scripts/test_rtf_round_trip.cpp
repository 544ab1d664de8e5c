#include "scripts/RtfReader.h"
#include "scripts/RtfWriter.h"
#include "scripts/ScriptDocumentFile.h"
#include "test_generated_scripts.h"
#include "test_rtf_description.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <memory>

// What the script editor writes, read back by our own reader and by an independent one.
class RtfRoundTripTest : public QObject {
    Q_OBJECT
private:
    // Documents as an editor makes them, and what pandoc's HTML of our RTF must hold. Pandoc
    // keeps text, paragraphs and emphasis; faces, sizes, colours and alignment it drops by design.
    static void addDocuments() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QStringList>("pandocShows");
        QTest::newRow("plain paragraph") << "<p>Good evening, this is the net.</p>"
                                         << QStringList{"<p>Good evening, this is the net.</p>"};
        QTest::newRow("styles") << "<p><b>bold</b> <i>italic</i> <u>under</u> <s>struck</s> "
                                   "<b><i><u><s>all four</s></u></i></b></p>"
                                << QStringList{"<strong>bold</strong>", "<em>italic</em>",
                                               "<u>under</u>", "<del>struck</del>", "all four"};
        QTest::newRow("faces and sizes")
            << "<p><span style=\"font-family:'DejaVu Serif'; font-size:18pt\">big serif</span> "
               "<span style=\"font-family:'DejaVu Sans Mono'; font-size:9.5pt\">small</span></p>"
            << QStringList{"big serif", "small"};
        QTest::newRow("colours") << "<p><span style='color:#ff0000'>red</span> plain "
                                    "<span style='color:#0000ff'>blue</span> "
                                    "<span style='color:#ff0000'>red again</span></p>"
                                 << QStringList{"red plain blue red again"};
        QTest::newRow("alignment")
            << "<p align=center>centre</p><p align=right>right</p>"
               "<p align=justify>justified</p><p>left</p>"
            << QStringList{"<p>centre</p>", "<p>right</p>", "<p>justified</p>", "<p>left</p>"};
        QTest::newRow("RTF's own characters")
            << "<p style='white-space:pre'>back\\slash {braces} tab\there</p>"
            << QStringList{"back\\slash {braces} tab", "here"};
        QTest::newRow("beyond ASCII")
            << QString::fromUtf8("<p>Café Ä ß — “quotes” € Ω 日本</p>")
            << QStringList{QString::fromUtf8("Café Ä ß — “quotes” € Ω 日本")};
        QTest::newRow("empty paragraphs and line breaks")
            << "<p>one<br>two</p><p></p><p>three</p>"
            << QStringList{"one<br />", "two</p>", "<p>three</p>"};
        QTest::newRow("spaces at the ends")
            << "<p style='white-space:pre'>  indented and trailing  </p>"
            << QStringList{"indented and trailing"};
    }

    static std::unique_ptr<QTextDocument> documentFrom(const QString& html) {
        auto document = std::make_unique<QTextDocument>();
        document->setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 12));
        document->setHtml(html);
        return document;
    }

private slots:
    void ourReaderReadsBackWhatWasWritten_data() {
        addDocuments();
        QTest::newRow("outside the Basic Multilingual Plane")
            << QString::fromUtf8("<p>antenna 📡 up</p>") << QStringList{};
    }
    void ourReaderReadsBackWhatWasWritten() {
        QFETCH(QString, html);
        const auto original = documentFrom(html);
        const QByteArray rtf = RtfWriter::write(*original);

        // A different default font shows that the file, not the reader's document, carries it.
        QTextDocument readBack;
        readBack.setDefaultFont(QFont(QStringLiteral("Liberation Serif"), 7));
        const Result<> read = RtfReader::read(rtf, readBack);
        QVERIFY2(read.ok(), qPrintable(read.errorMessage()));

        QCOMPARE(describeDocument(readBack), describeDocument(*original));
        readBack.setDefaultFont(original->defaultFont());
        QCOMPARE(RtfWriter::write(readBack), rtf);
    }

    // Large documents of every shape the editor can make come back as they were written.
    void largeDocumentsComeBackEqual_data() {
        QTest::addColumn<int>("seed"); // 0: the roster
        QTest::addColumn<int>("paragraphs");
        QTest::addColumn<int>("runsPerParagraph");
        QTest::addColumn<int>("runLength");
        QTest::newRow("roster of 150 bold call signs in one paragraph") << 0 << 1 << 150 << 0;
        QTest::newRow("most runs in one paragraph")
            << 1 << 1 << RtfReader::maximumRunsPerParagraph << 8;
        QTest::newRow("long paragraphs of few runs") << 2 << 6 << 3 << 60000;
        QTest::newRow("every attribute in 3,000 paragraphs") << 3 << 3000 << 12 << 40;
    }
    void largeDocumentsComeBackEqual() {
        QFETCH(int, seed);
        QFETCH(int, paragraphs);
        QFETCH(int, runsPerParagraph);
        QFETCH(int, runLength);
        const std::unique_ptr<QTextDocument> original =
            seed == 0
                ? GeneratedScripts::roster(paragraphs, runsPerParagraph)
                : GeneratedScripts::mixture(quint32(seed), paragraphs, runsPerParagraph, runLength);
        const QByteArray rtf = RtfWriter::write(*original);
        QTextDocument readBack;
        const Result<> read = RtfReader::read(rtf, readBack);
        QVERIFY2(read.ok(), qPrintable(read.errorMessage()));
        QCOMPARE(readBack.blockCount(), original->blockCount());
        // Compared paragraph by paragraph, so a failure shows the paragraph and not megabytes.
        const QStringList expected = describeDocument(*original).split(QLatin1Char('\n'));
        const QStringList actual = describeDocument(readBack).split(QLatin1Char('\n'));
        for (qsizetype index = 0; index < expected.size(); ++index) {
            QCOMPARE(actual.value(index), expected.at(index));
        }
        readBack.setDefaultFont(original->defaultFont());
        QVERIFY(RtfWriter::write(readBack) == rtf);
    }

    // Another program opens a large script as the editor saved it.
    void pandocReadsALargeSavedScript() {
        const QString pandoc = QStandardPaths::findExecutable(QStringLiteral("pandoc"));
        QVERIFY2(!pandoc.isEmpty(), "pandoc is installed by scripts/setup");
        constexpr int paragraphs = 40;
        constexpr int perParagraph = 100;
        const auto roster = GeneratedScripts::roster(paragraphs, perParagraph);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("roster.qls"));
        const Result<> saved = ScriptDocumentFile::save(path, *roster);
        QVERIFY2(saved.ok(), qPrintable(saved.errorMessage()));

        QProcess process;
        process.start(pandoc, {QStringLiteral("-f"), QStringLiteral("rtf"), QStringLiteral("-t"),
                               QStringLiteral("html"), QStringLiteral("--wrap=none"), path});
        QVERIFY(process.waitForFinished(120000));
        QCOMPARE(process.exitCode(), 0);
        const QStringList shown =
            QString::fromUtf8(process.readAllStandardOutput()).split(QStringLiteral("</p>"));
        QCOMPARE(shown.size(), paragraphs + 1);
        for (int paragraph = 0; paragraph < paragraphs; ++paragraph) {
            QString expected;
            for (int index = 0; index < perParagraph; ++index) {
                expected += QStringLiteral("<strong>%1</strong> checked in, ")
                                .arg(GeneratedScripts::callSign(paragraph * perParagraph + index));
            }
            QVERIFY2(shown.at(paragraph).contains(expected.trimmed()),
                     qPrintable(QStringLiteral("paragraph %1: ").arg(paragraph) +
                                shown.at(paragraph).left(300)));
        }
    }

    void pandocReadsTextAndFormatting_data() { addDocuments(); }
    void pandocReadsTextAndFormatting() {
        QFETCH(QString, html);
        QFETCH(QStringList, pandocShows);
        const QString pandoc = QStandardPaths::findExecutable(QStringLiteral("pandoc"));
        QVERIFY2(!pandoc.isEmpty(), "pandoc is installed by scripts/setup");
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("script.rtf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(RtfWriter::write(*documentFrom(html)));
        file.close();

        QProcess process;
        process.start(pandoc, {QStringLiteral("-f"), QStringLiteral("rtf"), QStringLiteral("-t"),
                               QStringLiteral("html"), path});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
        // Pandoc breaks lines where it likes; a line end is a blank to HTML.
        const QString shown = QString::fromUtf8(process.readAllStandardOutput())
                                  .replace(QLatin1Char('\n'), QLatin1Char(' '));
        for (const QString& expected : pandocShows) {
            QVERIFY2(shown.contains(expected),
                     qPrintable(expected + QStringLiteral(" in ") + shown));
        }
    }
};

QTEST_MAIN(RtfRoundTripTest)
#include "test_rtf_round_trip.moc"
