#include "ScriptDocumentFile.h"

#include "RtfReader.h"
#include "RtfWriter.h"
#include "shell/WholeFile.h"
#include "shell/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>

namespace {

Result<QByteArray> readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Failure(QStringLiteral("Cannot open %1: %2")
                           .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
    if (file.size() > ScriptDocumentFile::maximumFileSize) {
        return Failure(QStringLiteral("%1 is too large for a script (more than %2 MB).")
                           .arg(QDir::toNativeSeparators(path))
                           .arg(ScriptDocumentFile::maximumFileSize / (1024 * 1024)));
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return Failure(QStringLiteral("Cannot read %1: %2")
                           .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
    return bytes;
}

// Text files come from this program's own platform (UTF-8) or from older ones (Windows-1252).
QString plainText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? Windows1252::decode(bytes) : text;
}

} // namespace

QStringList ScriptDocumentFile::openFilters() {
    return saveFilters() +
           QStringList{QStringLiteral("Text File (*.txt)"), QStringLiteral("All Files (*.*)")};
}

QStringList ScriptDocumentFile::saveFilters() {
    return {QStringLiteral("Quillrun Script (*.qls)"), QStringLiteral("Rich Text File (*.rtf)")};
}

ScriptDocumentFile::Kind ScriptDocumentFile::kindForOpenFilter(int filterIndex) {
    return filterIndex >= 3 ? Kind::PlainText : Kind::RichText;
}

QString ScriptDocumentFile::replaceQuestion(const QString& path) {
    return QDir::toNativeSeparators(path) +
           QStringLiteral(" already exists!| Do you want to replace it?");
}

Result<std::unique_ptr<QTextDocument>> ScriptDocumentFile::load(const QString& path, Kind kind,
                                                                const QFont& defaultFont) {
    Result<QByteArray> bytes = readBytes(path);
    if (!bytes) {
        return *bytes.failure();
    }
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(defaultFont);
    // Loading is no step the operator could undo, and recording it would double its cost.
    document->setUndoRedoEnabled(false);
    if (kind == Kind::PlainText) {
        document->setPlainText(plainText(bytes.value()));
    } else if (Result<> read = RtfReader::read(bytes.value(), *document); !read) {
        return Failure(QStringLiteral("Cannot load %1: %2")
                           .arg(QDir::toNativeSeparators(path), read.errorMessage()));
    }
    document->setUndoRedoEnabled(true);
    return document;
}

Result<> ScriptDocumentFile::save(const QString& path, const QTextDocument& document) {
    // A file the reader would refuse is never written: the writer puts down at most one run per
    // fragment and one paragraph per block, as the reader counts them.
    qsizetype pieces = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        qsizetype runs = 0;
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            ++runs;
        }
        pieces += 1 + runs;
        if (runs > RtfReader::maximumRunsPerParagraph || pieces > RtfReader::maximumRuns) {
            return Failure(
                QStringLiteral("The script is not saved: it changes its formatting more often "
                               "than a script file may hold (%1 times in one paragraph, %2 in "
                               "all). Make parts of it plain, then save again.")
                    .arg(RtfReader::maximumRunsPerParagraph)
                    .arg(RtfReader::maximumRuns));
        }
    }
    return WholeFile::write(path, RtfWriter::write(document));
}
