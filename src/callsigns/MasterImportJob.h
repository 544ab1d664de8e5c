#pragma once

#include "FccLicenceImporter.h"
#include "shell/Result.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class Database;

// Imports a CSV file or the FCC licence files into a master database on a thread of its own,
// with a connection of its own, so the window stays live. The job object belongs to the UI
// thread: start, cancel and the signals are used there; the import itself runs on the job's
// thread. It holds the database's import lock meanwhile. Cancel stops a CSV import after the
// record being read and keeps what was stored; it stops a licence import with nothing stored.
class MasterImportJob : public QObject {
    Q_OBJECT

public:
    struct Outcome {
        Result<> result;
        int added = 0;
        int skipped = 0;
        int updated = 0;
        int malformedCount = 0;
        QStringList malformed;
        bool cancelled = false;
        // A failure the store met along the way that the operator should hear of.
        std::optional<Failure> notice;
    };

    explicit MasterImportJob(QObject* parent = nullptr);
    // Cancels a running import and waits for its thread.
    ~MasterImportJob() override;

    void start(const QString& databasePath, const QString& filePath);
    // The licence files: a zip file or a folder.
    void startLicences(const QString& databasePath, const QString& path,
                       FccLicenceImporter::Options options);
    void cancel();
    bool isRunning() const;
    // Valid once finished was sent.
    const Outcome& outcome() const { return m_outcome; }

signals:
    // Thousandths of the file read so far.
    void progressed(int permille, int added, int skipped);
    // Of a licence import: what it does now.
    void stepProgressed(const QString& step, int permille);
    void finished();

private:
    void startThread(const QString& databasePath, std::function<void(Database&)> work);
    void importCsv(Database& database, const QString& filePath);
    void importLicences(Database& database, const QString& path,
                        FccLicenceImporter::Options options);

    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_cancelled{false};
    Outcome m_outcome;
};
