#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

// Keeps one running copy per user: the first copy listens on a local socket; a later copy asks
// it to come to the front and then ends. Called on the user-interface thread only.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);

    // A key of the user's own made from what identifies a copy (its settings file), so copies
    // run by other users or with other settings do not meet.
    static QString keyFor(const QString& identity);

    // True when this copy is now the running one; false when another copy was asked to come to
    // the front.
    bool claim();

signals:
    void activationRequested();

private:
    bool askRunningCopyToActivate();
    void readRequest();

    QString m_key;
    QLocalServer m_server;
};
