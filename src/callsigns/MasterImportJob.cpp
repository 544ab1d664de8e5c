#include "MasterImportJob.h"

#include "MasterCallsignStore.h"
#include "MasterCsvImporter.h"
#include "MasterImportLock.h"

MasterImportJob::MasterImportJob(QObject* parent) : QObject(parent) {
}

MasterImportJob::~MasterImportJob() {
    cancel();
    if (m_thread) {
        m_thread->wait();
    }
}

void MasterImportJob::start(const QString& databasePath, const QString& filePath) {
    startThread(databasePath, [this, filePath](Database& database) { importCsv(database, filePath); });
}

void MasterImportJob::startLicences(const QString& databasePath, const QString& path,
                                    FccLicenceImporter::Options options) {
    startThread(databasePath, [this, path, options](Database& database) {
        importLicences(database, path, options);
    });
}

void MasterImportJob::startThread(const QString& databasePath,
                                  std::function<void(Database&)> work) {
    if (isRunning()) {
        return;
    }
    m_cancelled = false;
    m_outcome = Outcome{};
    m_thread.reset(QThread::create([this, databasePath, work = std::move(work)] {
        Result<std::unique_ptr<MasterImportLock>> lock = MasterImportLock::take(databasePath);
        if (!lock.ok()) {
            m_outcome.result = *lock.failure();
            return;
        }
        Result<Database> opened = Database::openFile(databasePath);
        if (!opened.ok()) {
            m_outcome.result = *opened.failure();
            return;
        }
        Database database = std::move(opened).value();
        work(database);
        database.close();
    }));
    // The thread has written the outcome before it ends; finished reaches the UI thread after.
    connect(m_thread.get(), &QThread::finished, this, &MasterImportJob::finished);
    m_thread->start();
}

void MasterImportJob::cancel() {
    m_cancelled = true;
}

bool MasterImportJob::isRunning() const {
    return m_thread && m_thread->isRunning();
}

void MasterImportJob::importCsv(Database& database, const QString& filePath) {
    MasterCallsignStore store(database);
    MasterCsvImporter importer(store);
    if (Result<> started = importer.start(filePath); !started.ok()) {
        m_outcome.result = started;
        return;
    }
    while (importer.importSlice()) {
        if (m_cancelled) {
            m_outcome.cancelled = true;
            break;
        }
        const qint64 total = importer.totalBytes();
        emit progressed(total > 0 ? static_cast<int>(importer.bytesRead() * 1000 / total) : 1000,
                        importer.addedCount(), importer.skippedCount());
    }
    importer.stop();
    if (importer.failure()) {
        m_outcome.result = *importer.failure();
    }
    m_outcome.added = importer.addedCount();
    m_outcome.skipped = importer.skippedCount();
    m_outcome.notice = store.takeFailureToReport();
}

void MasterImportJob::importLicences(Database& database, const QString& path,
                                     FccLicenceImporter::Options options) {
    MasterCallsignStore store(database);
    if (Result<> upgraded = store.upgradeSchema(); !upgraded.ok()) {
        m_outcome.result = upgraded;
        return;
    }
    FccLicenceImporter importer(store, options);
    const Result<FccLicenceImporter::Outcome> imported = importer.run(
        path, [this](const QString& step, int permille) { emit stepProgressed(step, permille); },
        &m_cancelled);
    if (!imported.ok()) {
        m_outcome.result = *imported.failure();
        return;
    }
    m_outcome.added = imported.value().added;
    m_outcome.updated = imported.value().updated;
    m_outcome.malformedCount = imported.value().malformedCount;
    m_outcome.malformed = imported.value().malformed;
    m_outcome.cancelled = imported.value().cancelled;
    m_outcome.notice = store.takeFailureToReport();
}
