#include "FccDataFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <zip.h>

namespace {
constexpr qint64 kBlockBytes = 1 << 20;

QString zipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromLocal8Bit(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}
} // namespace

// One file of the download opened at a time, read in blocks.
class FccDataFiles::Source {
public:
    virtual ~Source() = default;
    virtual qint64 sizeOf(const QString& fileName) const = 0;
    virtual Result<> openFile(const QString& fileName) = 0;
    // Bytes read, 0 at the end; fails with the cause.
    virtual Result<qint64> read(char* buffer, qint64 size) = 0;
    virtual void closeFile() = 0;
};

class FccDataFiles::FolderSource : public FccDataFiles::Source {
public:
    explicit FolderSource(const QString& folder) : m_folder(folder) {}

    qint64 sizeOf(const QString& fileName) const override {
        const QString path = pathOf(fileName);
        return path.isEmpty() ? 0 : QFileInfo(path).size();
    }
    Result<> openFile(const QString& fileName) override {
        const QString path = pathOf(fileName);
        if (path.isEmpty()) {
            return Failure(QStringLiteral("%1 is not in the folder %2.")
                               .arg(fileName, QDir::toNativeSeparators(m_folder)));
        }
        m_file.setFileName(path);
        if (!m_file.open(QIODevice::ReadOnly)) {
            return Failure(QStringLiteral("%1 cannot be read: %2")
                               .arg(QDir::toNativeSeparators(m_file.fileName()),
                                    m_file.errorString()));
        }
        return {};
    }
    Result<qint64> read(char* buffer, qint64 size) override {
        const qint64 read = m_file.read(buffer, size);
        if (read < 0) {
            return Failure(m_file.errorString());
        }
        return read;
    }
    void closeFile() override { m_file.close(); }

private:
    QString pathOf(const QString& fileName) const {
        const QStringList found =
            QDir(m_folder).entryList({fileName}, QDir::Files | QDir::Readable, QDir::Name);
        return found.isEmpty() ? QString() : QDir(m_folder).filePath(found.constFirst());
    }

    QString m_folder;
    QFile m_file;
};

class FccDataFiles::ZipSource : public FccDataFiles::Source {
public:
    explicit ZipSource(zip_t* archive) : m_archive(archive) {}
    ~ZipSource() override {
        closeFile();
        zip_discard(m_archive);
    }

    qint64 sizeOf(const QString& fileName) const override {
        const zip_int64_t index = indexOf(fileName);
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (index < 0 || zip_stat_index(m_archive, index, 0, &stat) != 0 ||
            !(stat.valid & ZIP_STAT_SIZE)) {
            return 0;
        }
        return static_cast<qint64>(stat.size);
    }
    Result<> openFile(const QString& fileName) override {
        const zip_int64_t index = indexOf(fileName);
        m_file = index < 0 ? nullptr : zip_fopen_index(m_archive, index, 0);
        if (!m_file) {
            return Failure(QStringLiteral("%1 cannot be read from the zip archive: %2")
                               .arg(fileName, QString::fromLocal8Bit(zip_strerror(m_archive))));
        }
        return {};
    }
    Result<qint64> read(char* buffer, qint64 size) override {
        if (!m_file) {
            return Failure(QStringLiteral("no file of the archive is open"));
        }
        const zip_int64_t read = zip_fread(m_file, buffer, static_cast<zip_uint64_t>(size));
        if (read < 0) {
            return Failure(QString::fromLocal8Bit(zip_file_strerror(m_file)));
        }
        return static_cast<qint64>(read);
    }
    void closeFile() override {
        if (m_file) {
            zip_fclose(m_file);
            m_file = nullptr;
        }
    }

private:
    zip_int64_t indexOf(const QString& fileName) const {
        return zip_name_locate(m_archive, fileName.toUtf8().constData(),
                               ZIP_FL_NOCASE | ZIP_FL_NODIR);
    }

    zip_t* m_archive;
    zip_file_t* m_file = nullptr;
};

FccDataFiles::FccDataFiles(std::unique_ptr<Source> source) : m_source(std::move(source)) {
}

FccDataFiles::~FccDataFiles() = default;

Result<std::unique_ptr<FccDataFiles>> FccDataFiles::open(const QString& path) {
    const QFileInfo info(path);
    const QString shown = QDir::toNativeSeparators(path);
    if (info.isDir()) {
        return std::unique_ptr<FccDataFiles>(
            new FccDataFiles(std::make_unique<FolderSource>(info.absoluteFilePath())));
    }
    if (!info.isFile()) {
        return Failure(QStringLiteral("%1 is neither a zip file nor a folder.").arg(shown));
    }
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive) {
        return Failure(
            QStringLiteral("%1 cannot be opened as a zip file: %2").arg(shown, zipErrorText(error)));
    }
    return std::unique_ptr<FccDataFiles>(new FccDataFiles(std::make_unique<ZipSource>(archive)));
}

qint64 FccDataFiles::sizeOf(const QString& fileName) const {
    return m_source->sizeOf(fileName);
}

Result<bool> FccDataFiles::readLines(const QString& fileName, const LineHandler& onLine,
                                     const BlockHandler& onBlock) {
    if (Result<> opened = m_source->openFile(fileName); !opened.ok()) {
        return *opened.failure();
    }
    QByteArray buffer;
    qint64 bytesRead = 0;
    qint64 lineNumber = 0;
    bool stopped = false;
    bool atEnd = false;
    while (!stopped && !atEnd) {
        const qsizetype kept = buffer.size();
        buffer.resize(kept + kBlockBytes);
        const Result<qint64> block = m_source->read(buffer.data() + kept, kBlockBytes);
        if (!block.ok()) {
            m_source->closeFile();
            return Failure(QStringLiteral("%1 could not be read to its end: %2")
                               .arg(fileName, block.errorMessage()));
        }
        const qint64 read = block.value();
        buffer.resize(kept + read);
        bytesRead += read;
        atEnd = read == 0;
        qsizetype start = 0;
        while (!stopped) {
            qsizetype end = buffer.indexOf('\n', start);
            if (end < 0) {
                // The last line of the file may lack its line end.
                if (!atEnd || start >= buffer.size()) {
                    break;
                }
                end = buffer.size();
            }
            QByteArrayView line(buffer.constData() + start, end - start);
            if (line.endsWith('\r')) {
                line.chop(1);
            }
            stopped = !onLine(line, ++lineNumber);
            start = end + 1;
        }
        buffer.remove(0, std::min(start, buffer.size()));
        if (!stopped && onBlock) {
            stopped = !onBlock(bytesRead);
        }
    }
    m_source->closeFile();
    return !stopped;
}
