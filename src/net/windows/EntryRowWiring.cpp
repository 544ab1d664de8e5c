#include "EntryRowWiring.h"

#include "EntryRow.h"
#include "NetProblemMessage.h"
#include "NetSessionCommands.h"
#include "net/CheckInRefusal.h"
#include "net/NetLogModel.h"

#include <QStatusBar>
#include <QTableView>

EntryRowWiring::EntryRowWiring(QWidget& window, Parts parts)
    : QObject(&window), m_window(window), m_parts(parts) {
    EntryRow* row = &m_parts.entryRow;
    connect(row, &EntryRow::netStartNeeded, &m_parts.commands,
            &NetSessionCommands::startAutomatically);
    connect(row, &EntryRow::callsignBoxEntered, this, [this] {
        m_parts.logModel.refresh();
        m_parts.grid.scrollToBottom();
    });
    connect(row, &EntryRow::recordAdded, this, &EntryRowWiring::recordAdded);
    connect(row, &EntryRow::addRecordFailed, this,
            [this](const QString& message) { showNetProblem(&m_window, message); });
    connect(row, &EntryRow::noticeGiven, &m_parts.statusBar,
            [this](const QString& message) { m_parts.statusBar.showMessage(message); });
    connect(&m_parts.logModel, &NetLogModel::failed, &m_parts.statusBar,
            [this](const QString& message) { m_parts.statusBar.showMessage(message); });
}

void EntryRowWiring::recordAdded(const CheckInEntry::Outcome& outcome) {
    // A line about a refused or failed check-in is old news once one is logged.
    m_parts.statusBar.clearMessage();
    // The store's change notice refreshed the log; the newest check-in is what to show.
    m_parts.grid.scrollToBottom();
    QStringList problems{outcome.masterUpdated.errorMessage(),
                         outcome.trafficStored.errorMessage()};
    problems.removeAll(QString());
    if (!problems.isEmpty()) {
        showNetProblem(&m_window, problems.join(QStringLiteral("\n\n")));
    }
}

Result<> EntryRowWiring::mayLog(const QString& callsign) const {
    const NetSession* session = m_parts.commands.session();
    if (session == nullptr || m_parts.entryRow.checkInEntry() == nullptr) {
        return Failure(tr("No net is open."));
    }
    return CheckInRefusal::check(callsign, session->state());
}

void EntryRowWiring::failed(const QString& problem) {
    m_parts.statusBar.showMessage(problem);
    showNetProblem(&m_window, problem);
}

Result<> EntryRowWiring::checkInFromElsewhere(const QString& callsign) {
    if (Result<> allowed = mayLog(callsign); !allowed.ok()) {
        m_parts.statusBar.showMessage(allowed.errorMessage());
        return allowed;
    }
    Result<> logged = m_parts.entryRow.checkInFromElsewhere(callsign).logged;
    if (!logged.ok()) {
        failed(logged.errorMessage());
    }
    return logged;
}

CheckInEntry::BatchOutcome EntryRowWiring::checkInsFromElsewhere(const QStringList& callsigns,
                                                                 bool addUnknownToMaster) {
    CheckInEntry::BatchOutcome outcome;
    if (callsigns.isEmpty()) {
        return outcome;
    }
    if (const Result<> allowed = mayLog(callsigns.first()); !allowed.ok()) {
        QString refused = allowed.errorMessage();
        if (callsigns.size() > 1) {
            refused += tr(" %n more check-in(s) from elsewhere were refused too.", nullptr,
                          int(callsigns.size() - 1));
        }
        outcome.logged = Failure(refused);
        m_parts.statusBar.showMessage(refused);
        return outcome;
    }
    outcome = m_parts.entryRow.checkInEntry()->addCheckIns(callsigns, addUnknownToMaster);
    if (!outcome.logged.ok()) {
        failed(outcome.logged.errorMessage());
        return outcome;
    }
    m_parts.statusBar.clearMessage();
    m_parts.grid.scrollToBottom();
    return outcome;
}
