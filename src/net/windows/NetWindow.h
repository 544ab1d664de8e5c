#pragma once

#include "net/CheckInEntry.h"
#include "net/NetSession.h"
#include "net/NetStore.h"

#include <QMainWindow>
#include <memory>

class QAbstractItemModel;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTableView;
class QTimer;
class EntryRow;
class EntryRowWiring;
class LogFindBar;
class MasterCallsignStore;
class NetCommandRow;
class NetLogModel;
class NetSessionCommands;

// The net window "quillrun": the log of the open net (NetFolder) with its clock, net control
// station and frequency, and the commands that start, end, lock and close the net.
// Closing it in any way saves the grid layout and brings the launcher back.
class NetWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit NetWindow(QWidget* parent = nullptr);
    ~NetWindow() override;

    // Why the net could not be opened (its net.mdb missing or not a net log); empty when open.
    QString loadError() const { return m_loadError; }

    // The open net's session; only while the net is open.
    NetSession& session();
    // The open net's store; null when the net could not be opened.
    const std::shared_ptr<NetStore>& store() const { return m_store; }
    NetLogModel* logModel() const { return m_logModel; }
    // The log grid as the operator arranged it, for reports that print what it shows.
    const QTableView& logGrid() const { return *m_grid; }

    // The comment window works on the station of this grid row.
    void openCommentFor(int row);
    // The frequency label, after the net options changed it.
    void showFrequency(const QString& frequency);

    // A check-in from elsewhere in the program (PSK31 net control, remote check-in): logged as
    // Add Record logs it, or refused while the net is not started, after End Net or when
    // locked, with a line in the window. Fails with the refusal or the failure.
    Result<> checkInFromElsewhere(const QString& callsign);
    // Many check-ins from elsewhere at once (a burst from the network), refused as one is;
    // otherwise stored together: all are logged or none.
    CheckInEntry::BatchOutcome checkInsFromElsewhere(const QStringList& callsigns,
                                                     bool addUnknownToMaster);

    // Asks, when the net is running, whether to end it and close; a Yes ends the net, so the
    // close that follows asks no more.
    Q_INVOKABLE bool agreesToClose();

public slots:
    // The nine option check boxes of the entry row, as the preferences set them.
    void setOptionCheckBoxesEnabled(bool enabled);

    void startNet();
    void endNet();
    void lockNet();
    void unlockNet();
    // Asks, naming the station, then deletes the check-in of the log grid's current row.
    void deleteCheckIn();
    // Asks for the new net control station and records it.
    void changeNetControl();
    // Shows the find box over the log grid (Ctrl+F).
    void showFind();

signals:
    void commentRequested(const QString& callsign);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildStatusRow();
    void load();
    void placeOnScreen();
    void applyControls();
    void showTime();
    void openStore();
    void storeChanged(NetStore::Part part);
    // The line that says the net server is lost (problem says why) or back (problem empty).
    void showReachability(const QString& problem);
    // Column widths from their contents, capped; as rows arrive columns only widen.
    void fitColumns(bool onlyWiden);
    void showOpeningProblems();
    void refreshCounts();
    void watchTrafficHeld(QWidget* window);
    void refreshCountsOnChangesOf(const QAbstractItemModel* model);

    std::shared_ptr<NetStore> m_store;
    std::shared_ptr<MasterCallsignStore> m_master;
    QStringList m_openingProblems;
    QString m_loadError;
    bool m_firstShowDone = false;

    NetLogModel* m_logModel = nullptr;
    QTableView* m_grid = nullptr;
    QLabel* m_gridCaption = nullptr;
    QLabel* m_reachLine = nullptr;
    QLabel* m_netControl = nullptr;
    QLabel* m_frequency = nullptr;
    QLabel* m_clockLabel = nullptr;
    QLabel* m_clockTime = nullptr;
    QTimer* m_clockTimer = nullptr;
    NetSessionCommands* m_commands = nullptr;
    EntryRow* m_entryRow = nullptr;
    EntryRowWiring* m_entryRowWiring = nullptr;
    NetCommandRow* m_commandRow = nullptr;
    QLineEdit* m_options = nullptr;
    QList<QCheckBox*> m_optionCheckBoxes;
    QAction* m_unlockMenu = nullptr;
    QAction* m_closeMenu = nullptr;
    QAction* m_deleteCheckIn = nullptr;
    LogFindBar* m_findBar = nullptr;
    QLabel* m_counts = nullptr;
};
