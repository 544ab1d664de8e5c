#pragma once

#include <QObject>

// Tells the traffic lists that radiograms were stored, changed or deleted, so they re-read
// their views. UI thread only.
class TrafficChanges : public QObject {
    Q_OBJECT
public:
    static TrafficChanges& instance();
    void announce() { emit radiogramsChanged(); }

signals:
    void radiogramsChanged();

private:
    TrafficChanges() = default;
};
