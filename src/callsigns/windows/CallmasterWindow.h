#pragma once

#include "shell/Database.h"

#include <QMainWindow>

class CallsignIndex;
class GridFooterBar;
class MasterGridModel;
class QDataWidgetMapper;
class QLabel;
class QLineEdit;
class QProgressDialog;
class QPushButton;
class QTableView;

// The master call-sign maintenance window "callmaster": the grid of the master records, sorted
// by header (ascending) and footer (descending) clicks through the saved views, text boxes bound
// to the current record, the call-sign search box, CSV import and export with progress, and Zap.
// Import and export run in slices on the UI thread, the window answering between slices.
// UI thread only.
class CallmasterWindow : public QMainWindow {
    Q_OBJECT

public:
    // Opens the master database of the data folder and uses the program's call-sign index.
    explicit CallmasterWindow(QWidget* parent = nullptr);
    CallmasterWindow(const Database& database, CallsignIndex& index, QWidget* parent = nullptr);

    // The menu commands after their file dialogs (and, for export, the replace question).
    void importFile(const QString& path);
    void exportFile(const QString& path);
    // Deletes every record after the question was answered Yes.
    void zapDatabase();

    void sortByHeader(int column);
    void sortByFooter(int column);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildMenu();
    void chooseImportFile();
    void chooseExportFile();
    void askZap();
    void showView(const QString& viewName);
    void searchCallsign(const QString& typed);
    void goToRow(int row);
    void setBusy(bool busy);
    QProgressDialog* makeProgress(const QString& caption, int maximum);
    void showOutcome(const QString& title, const QString& text, const QString& details,
                     bool failed);

    Database m_database;
    CallsignIndex& m_index;
    MasterGridModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    GridFooterBar* m_footer = nullptr;
    QDataWidgetMapper* m_mapper = nullptr;
    QLineEdit* m_search = nullptr;
    QLabel* m_busyLabel = nullptr;
    bool m_busy = false;
    bool m_closeRequested = false;
};
