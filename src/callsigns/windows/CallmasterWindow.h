#pragma once

#include "callsigns/FccLicenceImporter.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class GridFooterBar;
class MasterCallsignStore;
class MasterGridModel;
class MasterImportJob;
class QAction;
class QDataWidgetMapper;
class QLabel;
class QLineEdit;
class QProgressDialog;
class QPushButton;
class QTableView;

// The master call-sign maintenance window "callmaster": the grid of the master records, sorted
// by header (ascending) and footer (descending) clicks through the saved views, text boxes bound
// to the current record, the call-sign search box, CSV import and export with progress, the
// import of the FCC licence files, and Zap.
// Import runs on a thread of its own; export runs in slices on the UI thread, the window
// answering between slices. UI thread only.
class CallmasterWindow : public QMainWindow {
    Q_OBJECT

public:
    // Works on the program's master database (callmast.mdb of the data folder).
    explicit CallmasterWindow(QWidget* parent = nullptr);
    // Works on the store given; the program's when null.
    explicit CallmasterWindow(std::shared_ptr<MasterCallsignStore> store,
                              QWidget* parent = nullptr);

    // The menu commands after their file dialogs (and, for export, the replace question).
    // The import runs on; importFinished follows its outcome message.
    void importFile(const QString& path);
    // The FCC licence files (a zip file or a folder), after the import dialog.
    void importLicences(const QString& path, FccLicenceImporter::Options options);
    void exportFile(const QString& path);
    // Deletes every record after the question was answered Yes.
    void zapDatabase();
    // Asks, naming the station, then deletes the grid's current record.
    void deleteCurrentRecord();

    void sortByHeader(int column);
    void sortByFooter(int column);

signals:
    void importFinished();
    void closeRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildMenu();
    void chooseImportFile();
    void chooseLicences();
    // Runs an import job the starter has been given; the outcome is told under the title.
    void runImport(const QString& title, const std::function<void(MasterImportJob*, QProgressDialog*)>& starter);
    void chooseExportFile();
    void askZap();
    void showView(const QString& viewName);
    void refreshView();
    void reportStoreFailure();
    void searchCallsign(const QString& typed);
    void goToRow(int row);
    void setBusy(bool busy);
    QProgressDialog* makeProgress(const QString& caption, int maximum);
    void showOutcome(const QString& title, const QString& text, const QString& details,
                     bool failed);

    std::shared_ptr<MasterCallsignStore> m_store;
    MasterGridModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    GridFooterBar* m_footer = nullptr;
    QDataWidgetMapper* m_mapper = nullptr;
    QLineEdit* m_search = nullptr;
    QAction* m_deleteRecord = nullptr;
    QLabel* m_busyLabel = nullptr;
    bool m_busy = false;
    bool m_closeRequested = false;
};
