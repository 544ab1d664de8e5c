#include "scripts/ScriptDocumentFile.h"
#include "test_rtf_description.h"
#include "test_script_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

namespace {} // namespace

class ScriptDocumentFileTest : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(m_folder.isValid()); }

    void loadsRichOrPlainAsAsked_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("asPlainText");
        QTest::addColumn<QString>("expected");
        const QByteArray rtf(R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs24 {\b Bold} end})");
        QTest::newRow("RTF as rich text")
            << rtf << false << "left:[Arial 12 b]Bold[Arial 12] end\n";
        QTest::newRow("RTF as plain text shows the markup")
            << rtf << true << QString::fromLatin1(rtf);
        QTest::newRow("UTF-8 text")
            << QByteArray("caf\xc3\xa9\nnet") << true << QString::fromUtf8("café\nnet");
        QTest::newRow("Windows-1252 text")
            << QByteArray("caf\xe9 \x80") << true << QString::fromUtf8("café €");
    }
    void loadsRichOrPlainAsAsked() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, asPlainText);
        QFETCH(QString, expected);
        const QString path = m_folder.filePath(QStringLiteral("script.qls"));
        QVERIFY(writeFile(path, bytes));
        const Result<std::unique_ptr<QTextDocument>> loaded = ScriptDocumentFile::load(
            path,
            asPlainText ? ScriptDocumentFile::Kind::PlainText : ScriptDocumentFile::Kind::RichText,
            QFont());
        QVERIFY2(loaded.ok(), qPrintable(loaded.errorMessage()));
        const QTextDocument& document = *loaded.value();
        QCOMPARE(asPlainText ? document.toPlainText() : describeDocument(document), expected);
        QVERIFY2(document.isUndoRedoEnabled(), "the operator's edits must be undoable");
    }

    void failedLoadNamesFile_data() {
        QTest::addColumn<QByteArray>("bytes"); // null: no file at all
        QTest::addColumn<qint64>("size");      // beyond the bytes: a sparse file that large
        QTest::newRow("missing file") << QByteArray() << qint64(0);
        QTest::newRow("not RTF") << QByteArray("just words") << qint64(0);
        QTest::newRow("truncated RTF") << QByteArray(R"({\rtf1 {\b half)") << qint64(0);
        QTest::newRow("too large")
            << QByteArray(R"({\rtf1 x})") << ScriptDocumentFile::maximumFileSize + 1;
    }
    void failedLoadNamesFile() {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, size);
        const QString path = m_folder.filePath(QStringLiteral("broken.rtf"));
        QFile::remove(path);
        if (!bytes.isNull()) {
            QVERIFY(writeFile(path, bytes));
            if (size > 0) {
                QVERIFY(QFile::resize(path, size));
            }
        }
        const Result<std::unique_ptr<QTextDocument>> loaded =
            ScriptDocumentFile::load(path, ScriptDocumentFile::Kind::RichText, QFont());
        QVERIFY(!loaded.ok());
        QVERIFY2(loaded.errorMessage().contains(QDir::toNativeSeparators(path)),
                 qPrintable(loaded.errorMessage()));
    }

    void savesRichTextWhateverTheName_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("script") << "net.qls";
        QTest::newRow("rich text") << "net.rtf";
        QTest::newRow("text name") << "net.txt";
        QTest::newRow("no extension") << "net";
    }
    void savesRichTextWhateverTheName() {
        QFETCH(QString, name);
        const QString path = m_folder.filePath(name);
        QVERIFY(writeFile(path, "an older script"));
        QTextDocument document;
        document.setHtml(QStringLiteral("<p align=center><i>Net opens</i></p>"));
        const Result<> saved = ScriptDocumentFile::save(path, document);
        QVERIFY2(saved.ok(), qPrintable(saved.errorMessage()));
        QVERIFY(readFile(path).startsWith("{\\rtf1"));

        const Result<std::unique_ptr<QTextDocument>> readBack =
            ScriptDocumentFile::load(path, ScriptDocumentFile::Kind::RichText, QFont());
        QVERIFY(readBack.ok());
        QCOMPARE(readBack.value()->toPlainText(), QStringLiteral("Net opens"));
        QCOMPARE(readBack.value()->begin().blockFormat().alignment(), Qt::AlignHCenter);
    }

    void failedSaveNamesFile() {
        const QString path = m_folder.filePath(QStringLiteral("missing/net.qls"));
        QTextDocument document;
        document.setPlainText(QStringLiteral("words"));
        const Result<> saved = ScriptDocumentFile::save(path, document);
        QVERIFY(!saved.ok());
        QVERIFY(saved.errorMessage().contains(QDir::toNativeSeparators(path)));
        QVERIFY(!QFile::exists(path));
    }

private:
    QTemporaryDir m_folder;
};

QTEST_MAIN(ScriptDocumentFileTest)
#include "test_script_document_file.moc"
