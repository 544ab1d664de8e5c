#pragma once

#include <QObject>

class RadiogramStore;

// Tells the traffic lists that radiograms were stored, changed or deleted, so they re-read
// their views. UI thread only.
class TrafficChanges : public QObject {
    Q_OBJECT
public:
    static TrafficChanges& instance();
    void announce() { emit radiogramsChanged(); }
    // After a radiogram was stored, sent or deleted: counts the unsent ones again into
    // SharedState::UnsentTrafficCount (kept as it was when the count fails), then announces.
    void recountAndAnnounce(RadiogramStore& store);

signals:
    void radiogramsChanged();

private:
    TrafficChanges() = default;
};
