#pragma once

#include "shell/Result.h"

#include <QObject>
#include <QString>
#include <QThread>
#include <atomic>
#include <memory>
#include <optional>

// Imports a CSV file into a master database on a thread of its own, with a connection of its
// own, so the window stays live. The job object belongs to the UI thread: start, cancel and the
// signals are used there; the import itself runs on the job's thread. Cancel stops after the
// record being read and keeps what was stored.
class MasterImportJob : public QObject {
    Q_OBJECT

public:
    struct Outcome {
        Result<> result;
        int added = 0;
        int skipped = 0;
        bool cancelled = false;
        // A failure the store met along the way that the operator should hear of.
        std::optional<Failure> notice;
    };

    explicit MasterImportJob(QObject* parent = nullptr);
    // Cancels a running import and waits for its thread.
    ~MasterImportJob() override;

    void start(const QString& databasePath, const QString& filePath);
    void cancel();
    bool isRunning() const;
    // Valid once finished was sent.
    const Outcome& outcome() const { return m_outcome; }

signals:
    // Thousandths of the file read so far.
    void progressed(int permille, int added, int skipped);
    void finished();

private:
    void run(const QString& databasePath, const QString& filePath);

    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_cancelled{false};
    Outcome m_outcome;
};
