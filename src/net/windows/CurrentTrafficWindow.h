#pragma once

#include <QWidget>

class QTableView;
class TrafficHeldModel;

// The traffic-held window "curtraffic": the traffic stations announced in the open net, where
// the operator records to whom each batch was passed. UI thread only.
class CurrentTrafficWindow : public QWidget {
    Q_OBJECT

public:
    // Opens the in-net traffic list of SharedState's NetFolder.
    explicit CurrentTrafficWindow(QWidget* parent = nullptr);

    // Reads the list again, as after Add Record stored announced traffic.
    void refresh();
    TrafficHeldModel* model() const { return m_model; }

private:
    void fitColumns();

    TrafficHeldModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
};
