#pragma once

#include "traffic/TrafficListing.h"

#include <QWidget>

class GridFooterBar;
class QLabel;
class QLineEdit;
class QMenu;
class QTableView;
class TrafficListModel;

// "listtraffic" (unsent radiograms) and "oldtraffic" (sent ones): a grid over the saved view,
// sorted ascending by a header click and descending by a footer click through the shipped sort
// views; a double-click opens the radiogram in its view window. The rows are read again when
// the window is activated and whenever radiograms change. UI thread only.
class TrafficListWindow : public QWidget {
    Q_OBJECT
public:
    explicit TrafficListWindow(TrafficListing::Kind kind, QWidget* parent = nullptr);

    TrafficListModel* model() const { return m_model; }
    // Opens the view window of the radiogram on this row; nothing for a row that is not there.
    void openRow(int row);
    void exportToHtml();

protected:
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Enter in the grid opens the radiogram chosen, as a double-click does; Esc closes the list.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void sortBy(int column, bool ascending);
    void requery();
    void rowsRead();
    void showProblem(const QString& text);

    TrafficListing m_listing;
    TrafficListModel* m_model = nullptr;
    QTableView* m_grid = nullptr;      // TDBGrid1
    GridFooterBar* m_footer = nullptr; // the grid's footer cells
    QLineEdit* m_messageId = nullptr;  // Text1, the current row's messageid
    QMenu* m_popup = nullptr;          // menufile
};
