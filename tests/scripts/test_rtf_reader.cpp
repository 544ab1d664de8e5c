#include "scripts/RtfReader.h"
#include "test_rtf_description.h"

#include <QTest>
#include <QTextDocument>

namespace {
// The characters of each paragraph, one line each, with no-break spaces and line breaks kept.
QString textOf(const QTextDocument& document) {
    QStringList paragraphs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        paragraphs.append(block.text());
    }
    return paragraphs.join(QLatin1Char('\n'));
}
} // namespace

// RTF as other writers make it, escapes, and input no writer should make.
class RtfReaderTest : public QObject {
    Q_OBJECT
private slots:
    void readsOtherWritersFiles_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("expected");
        QTest::newRow("rich-edit control")
            << QByteArray(
                   R"({\rtf1\ansi\ansicpg1252\deff0\nouicompat\deflang1033{\fonttbl{\f0\fnil\fcharset0 Calibri;}{\f1\fswiss\fprq2\fcharset0 Arial;}}
{\colortbl ;\red255\green0\blue0;}
{\*\generator Riched20 10.0.19041}\viewkind4\uc1 
\pard\sa200\sl276\slmult1\f0\fs22\lang9 Net \b opens\b0  now.\par
\pard\qc\cf1\f1\fs28 Centered red\cf0\par
}
)")
            << QStringLiteral("left:[Calibri 11]Net [Calibri 11 b]opens[Calibri 11] now.\n"
                              "center:[Arial 14 #ff0000]Centered red\n"
                              "center:\n");
        QTest::newRow("word processor with pictures and bookmarks")
            << QByteArray(
                   R"({\rtf1\adeflang1025\ansi\ansicpg1252\uc1\adeff31507\deff0\stshfdbch31505\deflang1033{\fonttbl{\f0\fbidi \froman\fcharset0\fprq2{\*\panose 02020603050405020304}Times New Roman;}{\f1\fbidi \fswiss\fcharset0\fprq2{\*\panose 020b0604020202020204}Arial{\*\falt Helvetica};}
{\f39\fbidi \fswiss\fcharset0\fprq2{\*\panose 020f0502020204030204}Calibri;}}{\colortbl;\red0\green0\blue0;\red0\green0\blue255;}{\*\defchp \fs22 }{\stylesheet{\ql \li0\ri0\widctlpar\rtlch\fcs1 \af31507\afs22 \ltrch\fcs0 \fs22\lang1033 \snext0 \sqformat \spriority0 Normal;}}
{\info{\author Net Manager}{\operator Net Manager}{\creatim\yr2024\mo3\dy1\hr19\min30}}{\*\rsidtbl \rsid1234\rsid5678}
\paperw12240\paperh15840\margl1440\margr1440 
\pard\plain \ltrpar\ql \li0\ri0\widctlpar\rtlch\fcs1 \af31507\afs22 \ltrch\fcs0 \f39\fs22\lang1033 {\rtlch\fcs1 \af31507 \ltrch\fcs0 \b\insrsid1234 \'93Good evening\'94}{\rtlch\fcs1 \af31507 \ltrch\fcs0 \insrsid1234  \u8212\'97 caf\'e9 {\*\bkmkstart net}net{\*\bkmkend net}}
{\*\shppict{\pict{\*\picprop\shplid1025}\picw100\pich100\pngblip\bin6 {}\par}}{\nonshppict{\pict\picw100\pich100\wmetafile8 0100090000}}
{\rtlch\fcs1 \af1 \ltrch\fcs0 \f1\cf2\ul\insrsid5678 Arial blue}{\rtlch\fcs1 \af31507 \ltrch\fcs0 \insrsid1234 \par }}
)")
            << QString::fromUtf8("left:[Calibri 11 b]“Good evening”[Calibri 11] — café net"
                                 "[Arial 11 u #0000ff]Arial blue\n"
                                 "left:\n");
        QTest::newRow("office suite with \\uc2 fallbacks")
            << QByteArray(
                   R"({\rtf1\ansi\deff3\adeflang1025
{\fonttbl{\f0\froman\fprq2\fcharset0 Times New Roman;}{\f1\froman\fprq2\fcharset2 Symbol;}{\f2\fswiss\fprq2\fcharset0 Arial;}{\f3\froman\fprq2\fcharset0 Liberation Serif{\*\falt Times New Roman};}}
{\colortbl;\red0\green0\blue0;\red128\green128\blue128;\red201\green33\blue30;}
{\stylesheet{\s0\snext0\hich\af3\dbch\af4\afs24\alang1081\loch\f3\fs24\lang1033 Normal;}}
{\*\generator LibreOffice/7.4.7.2$Linux_X86_64}{\info{\creatim\yr2024\mo1\dy2}}
\pgwsxn11906\pghsxn16838
{\*\ftnsep\chftnsep}\pgndec\pard\plain \s0\hich\af3\dbch\af4\afs24\alang1081\loch\f3\fs24\lang1033\qj{\cf3\i\loch Red italic }{\strike\loch\uc2 \u1055\'3f\'3f\u1088\'3f\'3f}
\par \pard\plain \s0\qr{\b\fs32\loch Big bold right}
\par }
)")
            << QString::fromUtf8("justify:[Liberation Serif 12 i #c9211e]Red italic "
                                 "[Liberation Serif 12 s]Пр\n"
                                 "right:[Liberation Serif 16 b]Big bold right\n"
                                 "right:\n");
        QTest::newRow("font table without groups")
            << QByteArray(R"({\rtf1\ansi\deff1{\fonttbl\f0\fswiss Helvetica;\f1\froman Times;}
\fs20 plain {\f0 swiss}})")
            << QStringLiteral("left:[Times 10]plain [Helvetica 10]swiss\n");
    }
    void readsOtherWritersFiles() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, expected);
        QTextDocument document;
        const Result<> read = RtfReader::read(rtf, document);
        QVERIFY2(read.ok(), qPrintable(read.errorMessage()));
        QCOMPARE(describeDocument(document), expected);
    }

    void readsEscapesAndSkipsWhatIsNotText_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Windows-1252 bytes")
            << QByteArray(R"(caf\'e9 \'80)") << QString::fromUtf8("café €");
        QTest::newRow("Cyrillic code page")
            << QByteArray(R"(\ansicpg1251 \'cf\'f0\'e8\'e5\'ec \'80)")
            << QString::fromUtf8("Прием Ђ");
        QTest::newRow("Central European code page")
            << QByteArray(R"(\ansicpg1250 \'8a\'e8\'f8)") << QString::fromUtf8("Ščř");
        QTest::newRow("Greek code page, byte it leaves unassigned")
            << QByteArray(R"(\ansicpg1253 \'e1\'aa)") << QString::fromUtf8("α\uFFFD");
        QTest::newRow("8-bit text in the code page")
            << QByteArray("\\ansicpg1251 \xc0\xe1") << QString::fromUtf8("Аб");
        QTest::newRow("DOS code page of \\pc")
            << QByteArray(R"(\pc \'82\'c9)") << QString::fromUtf8("é╔");
        QTest::newRow("DOS code page of \\pca")
            << QByteArray(R"(\pca \'d5)") << QString::fromUtf8("ı");
        QTest::newRow("unknown code page read as Windows-1252")
            << QByteArray(R"(\ansicpg932 \'80\'e9)") << QString::fromUtf8("€é");
        QTest::newRow("Unicode with its fallback")
            << QByteArray(R"(\u8364?x)") << QString::fromUtf8("€x");
        QTest::newRow("surrogate pair as negative numbers")
            << QByteArray(R"(\u-10179?\u-8991?)") << QString::fromUtf8("📡");
        QTest::newRow("two fallback bytes")
            << QByteArray(R"(\uc2\u1055\'3f\'3fA)") << QString::fromUtf8("ПA");
        QTest::newRow("no fallback") << QByteArray(R"(\uc0\u1055 A)") << QString::fromUtf8("ПA");
        QTest::newRow("fallback length ends with its group")
            << QByteArray(R"({\uc2 \u1055??}\u1088?B)") << QString::fromUtf8("ПрB");
        QTest::newRow("fallback cut short by a group end")
            << QByteArray(R"({\u1055}?)") << QString::fromUtf8("П?");
        QTest::newRow("named characters")
            << QByteArray(
                   R"(a\tab b\line c\~d\emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote)")
            << QString::fromUtf8("a\tb\u2028c\u00a0d—–•‘’“”");
        QTest::newRow("escaped braces and backslash")
            << QByteArray(R"(\{\}\\)") << QStringLiteral("{}\\");
        QTest::newRow("backslash before a line end is a paragraph")
            << QByteArray("a\\\nb") << QStringLiteral("a\nb");
        QTest::newRow("line ends are not text") << QByteArray("a\r\nb") << QStringLiteral("ab");
        QTest::newRow("unknown destination")
            << QByteArray(R"(a{\*\unknown b{c}}d)") << QStringLiteral("ad");
        QTest::newRow("unknown control word")
            << QByteArray(R"(a\foo123 b)") << QStringLiteral("ab");
        QTest::newRow("binary data with braces")
            << QByteArray(R"(a{\pict\bin3 }}}}b)") << QStringLiteral("ab");
        QTest::newRow("field result kept, instruction skipped")
            << QByteArray(R"({\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}})")
            << QStringLiteral("link");
    }
    void readsEscapesAndSkipsWhatIsNotText() {
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        QTextDocument document;
        const Result<> read = RtfReader::read("{\\rtf1\\ansi " + body + "}", document);
        QVERIFY2(read.ok(), qPrintable(read.errorMessage()));
        QCOMPARE(textOf(document), expected);
    }

    // Nothing here may crash or run away; what cannot be read says why.
    void refusesOrSurvivesMalformedInput_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("failure"); // empty: reads
        QTest::newRow("empty") << QByteArray() << "not rich text";
        QTest::newRow("plain text") << QByteArray("hello") << "not rich text";
        QTest::newRow("group that is not RTF") << QByteArray(R"({\b x})") << "not rich text";
        QTest::newRow("truncated group") << QByteArray(R"({\rtf1 {\b x})") << "groups close";
        QTest::newRow("ends in a backslash")
            << QByteArray(R"({\rtf1 x\)") << "middle of a control word";
        QTest::newRow("ends in a hex escape")
            << QByteArray(R"({\rtf1 \'4)") << "middle of a control word";
        QTest::newRow("hex escape without hex")
            << QByteArray(R"({\rtf1 \'zz})") << "two hex digits";
        QTest::newRow("nesting 100,000 deep")
            << QByteArray("{\\rtf1 ") + QByteArray(100000, '{') << "more than 512 deep";
        QTest::newRow("nesting at the limit")
            << QByteArray("{\\rtf1 ") + QByteArray(511, '{') + "x" + QByteArray(512, '}')
            << QString();
        QTest::newRow("number too long")
            << QByteArray(R"({\rtf1 \fs99999999999 x})") << "longer than 10 digits";
        QTest::newRow("numbers beyond every range")
            << QByteArray(R"({\rtf1 \fs9999999999\u-2147483648\uc2147483647\u65 abc\cf-5 x})")
            << QString();
        QTest::newRow("control word too long")
            << QByteArray("{\\rtf1 \\") + QByteArray(33, 'a') + " x}"
            << "longer than 32 letters";
        QTest::newRow("binary past the end")
            << QByteArray(R"({\rtf1 \bin100 ab})") << "inside binary data";
        QTest::newRow("negative binary length")
            << QByteArray(R"({\rtf1 \bin-5 ab})") << "inside binary data";
        const QByteArray twoRuns("\\b a\\b0 b");
        QTest::newRow("formatting changed at every letter")
            << QByteArray("{\\rtf1 ") +
                   twoRuns.repeated(RtfReader::maximumRunsPerParagraph / 2 + 1) + "}"
            << "formatting of one paragraph more than 5000 times";
        QTest::newRow("most formatting changes, paragraph after paragraph")
            << QByteArray("{\\rtf1 ") +
                   (twoRuns.repeated(RtfReader::maximumRunsPerParagraph / 2) + "\\par ")
                       .repeated(RtfReader::maximumRuns / RtfReader::maximumRunsPerParagraph - 1) +
                   "}"
            << QString();
        QTest::newRow("more paragraphs than a script holds")
            << QByteArray("{\\rtf1 ") + QByteArray("\\par ").repeated(RtfReader::maximumRuns + 1) +
                   "}"
            << "more than 200000 runs of text and paragraphs";
        QTest::newRow("colour and font not in the tables")
            << QByteArray(R"({\rtf1 \cf9\f9 x})") << QString();
        QTest::newRow("bytes after the end")
            << QByteArray("{\\rtf1 x}garbage{\0\xff", 17) << QString();
    }
    void refusesOrSurvivesMalformedInput() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, failure);
        QTextDocument document;
        const Result<> read = RtfReader::read(rtf, document);
        if (failure.isEmpty()) {
            QVERIFY2(read.ok(), qPrintable(read.errorMessage()));
        } else {
            QVERIFY(!read.ok());
            QVERIFY2(read.errorMessage().contains(failure), qPrintable(read.errorMessage()));
        }
    }
};

QTEST_MAIN(RtfReaderTest)
#include "test_rtf_reader.moc"
