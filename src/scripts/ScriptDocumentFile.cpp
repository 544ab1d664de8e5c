#include "ScriptDocumentFile.h"

#include "RtfReader.h"
#include "RtfWriter.h"
#include "shell/WholeFile.h"
#include "shell/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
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
    return WholeFile::write(path, RtfWriter::write(document));
}
