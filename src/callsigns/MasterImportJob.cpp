#include "MasterImportJob.h"

#include "MasterCallsignStore.h"
#include "MasterCsvImporter.h"

MasterImportJob::MasterImportJob(QObject* parent) : QObject(parent) {
}

MasterImportJob::~MasterImportJob() {
    cancel();
    if (m_thread) {
        m_thread->wait();
    }
}

void MasterImportJob::start(const QString& databasePath, const QString& filePath) {
    if (isRunning()) {
        return;
    }
    m_cancelled = false;
    m_outcome = Outcome{};
    m_thread.reset(
        QThread::create([this, databasePath, filePath] { run(databasePath, filePath); }));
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

void MasterImportJob::run(const QString& databasePath, const QString& filePath) {
    Result<Database> opened = Database::openFile(databasePath);
    if (!opened.ok()) {
        m_outcome.result = *opened.failure();
        return;
    }
    Database database = std::move(opened).value();
    {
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
            emit progressed(total > 0 ? static_cast<int>(importer.bytesRead() * 1000 / total)
                                      : 1000,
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
    database.close();
}
