#pragma once

#include "net/CheckInEntry.h"
#include "shell/Result.h"

#include <QObject>

class EntryRow;
class NetLogModel;
class NetSessionCommands;
class QStatusBar;
class QTableView;
class QWidget;

// What the net window does for its entry row: starts the net when the operator begins a
// check-in, shows the log's newest check-in when one is added, shows problems and notices; and
// check-ins from elsewhere in the program, refused as the net's state demands. UI thread only.
class EntryRowWiring : public QObject {
    Q_OBJECT
public:
    struct Parts {
        EntryRow& entryRow;
        NetSessionCommands& commands;
        NetLogModel& logModel;
        QTableView& grid;
        QStatusBar& statusBar;
    };

    // window: where problems show.
    EntryRowWiring(QWidget& window, Parts parts);

    // Logged as Add Record logs it, or refused while the net is not started, after End Net or
    // when locked, with a line in the window. Fails with the refusal or the failure.
    Result<> checkInFromElsewhere(const QString& callsign);
    // Refused as one is; otherwise stored together: all are logged or none.
    CheckInEntry::BatchOutcome checkInsFromElsewhere(const QStringList& callsigns,
                                                     bool addUnknownToMaster);

private:
    void recordAdded(const CheckInEntry::Outcome& outcome);
    // Fails, saying why, when a check-in from elsewhere is refused now.
    Result<> mayLog(const QString& callsign) const;
    void failed(const QString& problem);

    QWidget& m_window;
    Parts m_parts;
};
