#include "NetWindow.h"

#include "CommentButtonDelegate.h"
#include "CommentEnterWindow.h"
#include "CurrentTrafficWindow.h"
#include "EntryRow.h"
#include "EntryRowWiring.h"
#include "LogFindBar.h"
#include "NetCommandRow.h"
#include "NetMenus.h"
#include "NetProblemMessage.h"
#include "NetSessionCommands.h"
#include "TypeAhead.h"
#include "callsigns/MasterCallsignStore.h"
#include "net/CheckInDeletion.h"
#include "net/NetControlChange.h"
#include "net/NetCounts.h"
#include "net/NetLogModel.h"
#include "net/NetTimeText.h"
#include "net/TrafficHeldModel.h"
#include "shell/AppFolders.h"
#include "shell/SharedState.h"
#include "shell/TextUtilities.h"
#include "shell/windows/Launcher.h"
#include "shell/windows/NamedLabel.h"
#include "shell/windows/WindowKinds.h"
#include "shell/windows/WindowRegistry.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString gridLayoutName = QStringLiteral("1");
} // namespace

NetWindow::NetWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("quillrun"));
    m_commands = new NetSessionCommands(*this);
    connect(m_commands, &NetSessionCommands::stateChanged, this, &NetWindow::applyControls);
    connect(m_commands, &NetSessionCommands::startedByOperator, this,
            [this] { m_entryRow->focusCallsign(Qt::OtherFocusReason); });
    connect(m_commands, &NetSessionCommands::lockChanged, this, &NetWindow::load);
    const NetMenus::StatefulItems menus = NetMenus::build(*this);
    m_unlockMenu = menus.unlockNet;
    m_closeMenu = menus.closeNet;
    m_deleteCheckIn = menus.deleteCheckIn;

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(buildStatusRow());
    // Only a shared net has a server to lose; the line shows while it is away and just after.
    m_reachLine = namedLabel("serverLine", QString(), central);
    m_reachLine->setWordWrap(true);
    m_reachLine->hide();
    layout->addWidget(m_reachLine);

    m_gridCaption = namedLabel("gridCaption", QString(), central);
    m_gridCaption->setAlignment(Qt::AlignCenter);
    QFont captionFont = m_gridCaption->font();
    captionFont.setBold(true);
    m_gridCaption->setFont(captionFont);
    layout->addWidget(m_gridCaption);

    m_logModel = new NetLogModel(this);
    m_grid = new QTableView(central);
    m_grid->setObjectName(QStringLiteral("TDBGrid1"));
    m_grid->setModel(m_logModel);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->horizontalHeader()->setSectionsMovable(true);
    // A typed character never edits the log: call signs belong in the entry row.
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    auto* commentButtons = new CommentButtonDelegate(m_grid);
    m_grid->setItemDelegateForColumn(NetLogModel::Comment, commentButtons);
    connect(commentButtons, &CommentButtonDelegate::buttonClicked, this,
            &NetWindow::openCommentFor);
    m_grid->installEventFilter(this);
    m_grid->addAction(m_deleteCheckIn);
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_findBar = new LogFindBar(*m_grid, *m_logModel, central);
    connect(m_findBar, &LogFindBar::closedWithoutFinding, this,
            [this] { m_entryRow->focusCallsign(Qt::OtherFocusReason); });
    layout->addWidget(m_findBar);
    layout->addWidget(m_grid, 1);

    m_entryRow = new EntryRow(central);
    m_options = m_entryRow->findChild<QLineEdit*>(QStringLiteral("options"));
    m_optionCheckBoxes = m_entryRow->optionCheckBoxes();
    m_entryRowWiring =
        new EntryRowWiring(*this, {*m_entryRow, *m_commands, *m_logModel, *m_grid, *statusBar()});
    layout->addWidget(m_entryRow);
    m_commandRow = new NetCommandRow(*m_entryRow, *m_commands, central);
    layout->addWidget(m_commandRow);
    setCentralWidget(central);
    resize(1000, 600);

    m_clockTimer = new QTimer(this);
    m_clockTimer->setObjectName(QStringLiteral("Timer1"));
    m_clockTimer->setInterval(1000);
    connect(m_clockTimer, &QTimer::timeout, this, &NetWindow::showTime);

    m_counts = namedLabel("netcounts", QString(), this);
    statusBar()->addPermanentWidget(m_counts);
    refreshCountsOnChangesOf(m_logModel);
    WindowRegistry& registry = WindowRegistry::instance();
    connect(&registry, &WindowRegistry::created, this,
            [this](const QString& kind, QWidget* window) {
                if (kind == WindowKinds::trafficHeld) {
                    watchTrafficHeld(window);
                }
            });
    watchTrafficHeld(registry.find(WindowKinds::trafficHeld));

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] {
        if (m_commandRow->closeAllowed()) {
            close();
        }
    });

    load();
}

NetWindow::~NetWindow() {
    // The session refers to the store, which goes before the window's children do.
    m_commands->setSession(nullptr);
}

QWidget* NetWindow::buildStatusRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(namedLabel("lblNCS", QStringLiteral("NCS:"), row));
    m_netControl = namedLabel("ncs", QString(), row);
    m_netControl->setToolTip(QStringLiteral("Net Control Station Callsign."));
    m_netControl->setMinimumWidth(100);
    layout->addWidget(m_netControl);
    m_frequency = namedLabel("ff", QString(), row);
    m_frequency->setMinimumWidth(120);
    layout->addWidget(m_frequency);
    layout->addStretch(1);
    m_clockLabel = namedLabel("Label9", QString(), row);
    layout->addWidget(m_clockLabel);
    m_clockTime = namedLabel("curtime", QString(), row);
    m_clockTime->setMinimumWidth(80);
    layout->addWidget(m_clockTime);
    return row;
}

void NetWindow::load() {
    SharedState& shared = SharedState::instance();
    m_clockTimer->stop();
    m_entryRow->setCheckInEntry(nullptr);
    openStore();
    if (!m_loadError.isEmpty()) {
        return;
    }
    m_entryRow->setCheckInEntry(std::make_unique<CheckInEntry>(m_store, m_master));
    placeOnScreen();

    NetSession& session = *m_commands->session();
    const bool frequencyRead = session.readNetSettingsInto(shared);
    const QString netControl = shared.CurrentNcs.callsign.trimmed().toUpper();
    m_netControl->setText(netControl.isEmpty() ? shared.Settings.callsign.trimmed() : netControl);

    session.open();
    setWindowTitle(session.windowCaption());
    const QString netName = NetNameOf(shared.NetFolder);
    m_gridCaption->setText(netName);
    m_grid->setWindowTitle(netName);

    if (Result<> read = m_store->showLog(*m_logModel); !read.ok()) {
        statusBar()->showMessage(read.errorMessage());
    }
    m_grid->scrollToBottom();
    // A layout the operator saved takes precedence.
    fitColumns(false);
    m_grid->horizontalHeader()->restoreState(m_store->gridLayout(gridLayoutName));
    setOptionCheckBoxesEnabled(shared.Settings.checkboxes == 1);
    showFrequency(frequencyRead ? shared.NetFrequency : QString());
    refreshCounts();

    applyControls();
    showTime();
    m_clockTimer->start();
    m_entryRow->focusCallsign(Qt::ActiveWindowFocusReason);
    if (isVisible()) {
        showOpeningProblems();
    }
}

void NetWindow::openStore() {
    if (m_store) {
        disconnect(m_store.get(), nullptr, this, nullptr);
    }
    m_commands->setSession(nullptr);
    m_store.reset();
    m_master.reset();
    m_openingProblems.clear();
    Result<std::shared_ptr<NetStore>> opened = NetStore::ofOpenNet();
    if (!opened.ok()) {
        m_loadError = opened.errorMessage();
        return;
    }
    m_loadError.clear();
    m_store = std::move(opened).value();
    m_openingProblems = m_store->openingProblems();
    connect(m_store.get(), &NetStore::changed, this, &NetWindow::storeChanged);
    connect(m_store.get(), &NetStore::reachabilityChanged, this, &NetWindow::showReachability);
    connect(m_store.get(), &NetStore::editReplaced, this,
            [this](const QString& message) { statusBar()->showMessage(message); });
    m_reachLine->hide();
    m_commands->setSession(std::make_unique<NetSession>(*m_store, SharedState::instance().clock()));
    const QString masterPath = AppFolders::dataFile(QStringLiteral("callmast.mdb"));
    Result<std::shared_ptr<MasterCallsignStore>> master = MasterCallsignStore::shared(masterPath);
    if (master.ok()) {
        m_master = std::move(master).value();
    } else {
        m_openingProblems << tr("The master call-sign database %1 is missing or damaged, so call "
                                "signs are neither looked up nor added to it (%2).")
                                 .arg(QDir::toNativeSeparators(masterPath), master.errorMessage());
    }
}

void NetWindow::showReachability(const QString& problem) {
    if (!problem.isEmpty()) {
        m_reachLine->setStyleSheet(QStringLiteral("color: #a00000; font-weight: bold;"));
        m_reachLine->setText(tr("The net server is lost (%1). Nothing can be stored until it is "
                                "back; what you type stays in the entry row. Reconnecting by "
                                "itself.")
                                 .arg(problem.simplified()));
        m_reachLine->show();
        return;
    }
    const QString backAt =
        SharedState::instance().clock().localNow().toString(QStringLiteral("HH:mm:ss"));
    m_reachLine->setStyleSheet(QStringLiteral("color: #006000;"));
    m_reachLine->setText(
        tr("The net server is back (%1): check-ins are stored again, and the log shows every "
           "position's.")
            .arg(backAt));
    m_reachLine->show();
}

void NetWindow::storeChanged(NetStore::Part part) {
    switch (part) {
    case NetStore::Part::Log:
        m_logModel->refresh();
        m_grid->scrollToBottom();
        fitColumns(true);
        break;
    case NetStore::Part::NetControl:
        if (const std::optional<NetControlRecord> current = m_store->currentNetControl()) {
            m_netControl->setText(current->callsign.trimmed());
        }
        break;
    default:
        break;
    }
    refreshCounts();
}

void NetWindow::showOpeningProblems() {
    if (!m_openingProblems.isEmpty()) {
        showNetProblem(this, m_openingProblems.join(QStringLiteral("\n\n")));
    }
}

void NetWindow::placeOnScreen() {
    const QScreen* screen = this->screen();
    if (SharedState::instance().ScreenWidthPx < 1024 || screen == nullptr) {
        return;
    }
    // 3400 twips below the top of the screen.
    const int top = qRound(3400.0 * screen->logicalDotsPerInchY() / 1440.0);
    move(x(), screen->geometry().top() + top);
}

void NetWindow::applyControls() {
    const NetSession& session = *m_commands->session();
    const NetSession::Controls controls = session.controls();
    m_commandRow->follow(controls, session.state());
    m_closeMenu->setEnabled(controls.closeMenu);
    m_unlockMenu->setEnabled(controls.unlockMenu);
    m_options->setEnabled(controls.entryOptions);
    m_grid->setEnabled(controls.gridEdits);
    m_deleteCheckIn->setEnabled(controls.gridEdits);
    m_logModel->setEditable(controls.gridEdits);
}

void NetWindow::showTime() {
    SharedState& shared = SharedState::instance();
    if (shared.useUtc()) {
        m_clockLabel->setText(QStringLiteral("UTC:"));
        m_clockTime->setText(NetTimeText::twentyFourHour(shared.readUtcNow().time()));
    } else {
        m_clockLabel->setText(QStringLiteral("LOCAL:"));
        m_clockTime->setText(NetTimeText::twentyFourHour(shared.clock().localNow().time()));
    }
}

void NetWindow::setOptionCheckBoxesEnabled(bool enabled) {
    for (QCheckBox* box : std::as_const(m_optionCheckBoxes)) {
        box->setEnabled(enabled);
    }
}

NetSession& NetWindow::session() {
    return *m_commands->session();
}

void NetWindow::startNet() {
    m_commands->startNet();
}

void NetWindow::endNet() {
    m_commands->endNet();
}

void NetWindow::lockNet() {
    m_commands->lockNet();
}

void NetWindow::unlockNet() {
    m_commands->unlockNet();
}

bool NetWindow::agreesToClose() {
    return m_commands->mayClose();
}

void NetWindow::openCommentFor(int row) {
    const QString callsign = m_logModel->callsignAt(row);
    // An open comment window of another station stores what was typed there before it moves.
    if (auto* open = qobject_cast<CommentEnterWindow*>(
            WindowRegistry::instance().find(WindowKinds::stationComment))) {
        if (const Result<> moved = open->showStation(callsign); !moved.ok()) {
            showNetProblem(open, moved.errorMessage());
            return;
        }
    }
    SharedState::instance().CommentCall = callsign.left(12);
    emit commentRequested(callsign);
    TypeAhead::follow(this, WindowRegistry::instance().show(WindowKinds::stationComment));
}

Result<> NetWindow::checkInFromElsewhere(const QString& callsign) {
    return m_entryRowWiring->checkInFromElsewhere(callsign);
}

void NetWindow::fitColumns(bool onlyWiden) {
    // As wide as captions and cells, but no column wider than about 24 characters, so one long
    // name cannot push the columns after it off the screen.
    const int widest = m_grid->fontMetrics().horizontalAdvance(QStringLiteral("M")) * 24;
    QHeaderView* header = m_grid->horizontalHeader();
    for (int column = 0; column < m_logModel->columnCount(); ++column) {
        const int before = header->sectionSize(column);
        m_grid->resizeColumnToContents(column);
        const int fitted = std::min(header->sectionSize(column), widest);
        header->resizeSection(column, onlyWiden ? std::max(before, fitted) : fitted);
    }
}

CheckInEntry::BatchOutcome NetWindow::checkInsFromElsewhere(const QStringList& callsigns,
                                                            bool addUnknownToMaster) {
    return m_entryRowWiring->checkInsFromElsewhere(callsigns, addUnknownToMaster);
}

void NetWindow::deleteCheckIn() {
    const int row = m_grid->currentIndex().row();
    if (!m_loadError.isEmpty()) {
        return;
    }
    if (row < 0) {
        statusBar()->showMessage(tr("Choose the check-in to delete in the log first."), 5000);
        return;
    }
    CheckInDeletion deletion(*m_store, SharedState::instance().clock());
    const Result<CheckInDeletion::CheckIn> checkIn = deletion.checkInAtRow(row);
    if (!checkIn.ok()) {
        showNetProblem(this, checkIn.errorMessage());
        return;
    }
    const QString callsign = checkIn.value().value(QStringLiteral("callsign"));
    // The grid shows what was read last; the question must name what would be deleted.
    if (callsign.compare(m_logModel->callsignAt(row), Qt::CaseInsensitive) != 0) {
        m_logModel->refresh();
        showNetProblem(this, tr("The log has changed; choose the check-in again."));
        return;
    }
    QMessageBox question(
        QMessageBox::Question, tr("Delete Check-in"),
        tr("Delete the check-in of %1 from the log?").arg(checkIn.value().description()),
        QMessageBox::Yes | QMessageBox::No, this);
    question.setObjectName(QStringLiteral("deletequestion"));
    question.setInformativeText(
        tr("The deletion is written to %1 in the net folder.").arg(CheckInDeletion::logFileName()));
    question.setDefaultButton(QMessageBox::No);
    if (TypeAhead::exec(&question) != QMessageBox::Yes) {
        return;
    }
    const Result<> removed = deletion.remove(checkIn.value().recno, callsign);
    m_logModel->refresh();
    m_entryRow->showPreviousCheckIns();
    if (!removed.ok()) {
        showNetProblem(this, removed.errorMessage());
        return;
    }
    const int rows = m_logModel->rowCount();
    if (rows > 0) {
        m_grid->setCurrentIndex(m_logModel->index(std::min(row, rows - 1), NetLogModel::Callsign));
    }
    statusBar()->showMessage(tr("Check-in of %1 deleted.").arg(callsign), 5000);
}

void NetWindow::showFind() {
    m_findBar->start();
}

bool NetWindow::eventFilter(QObject* watched, QEvent* event) {
    // Enter or Space on a COMMENT cell presses its button.
    if (watched == m_grid && event->type() == QEvent::KeyPress &&
        m_grid->currentIndex().column() == NetLogModel::Comment) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            openCommentFor(m_grid->currentIndex().row());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void NetWindow::refreshCounts() {
    // Also reached while the net closes, when the traffic-held window lets go of its list.
    if (!m_loadError.isEmpty() || !m_store) {
        m_counts->clear();
        return;
    }
    const Result<NetCounts> counts = m_store->counts();
    m_counts->setText(counts.ok() ? counts.value().text() : counts.errorMessage());
}

void NetWindow::watchTrafficHeld(QWidget* window) {
    auto* trafficHeld = qobject_cast<CurrentTrafficWindow*>(window);
    if (trafficHeld == nullptr) {
        return;
    }
    refreshCountsOnChangesOf(trafficHeld->model());
}

void NetWindow::refreshCountsOnChangesOf(const QAbstractItemModel* model) {
    // A refresh of a paged grid re-lays the rows out rather than resetting them.
    connect(model, &QAbstractItemModel::modelReset, this, &NetWindow::refreshCounts);
    connect(model, &QAbstractItemModel::layoutChanged, this, &NetWindow::refreshCounts);
    connect(model, &QAbstractItemModel::dataChanged, this, &NetWindow::refreshCounts);
}

void NetWindow::changeNetControl() {
    const NetControlChange change(*m_store);
    QInputDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Set NCS"));
    dialog.setLabelText(QStringLiteral("Enter Callsign of New Net Control:"));
    dialog.setTextValue(change.currentCallsign());
    const bool answered = TypeAhead::exec(&dialog) == QDialog::Accepted;
    // Cancel records the current station again with the time now.
    if (const Result<NetControlRecord> recorded =
            change.record(answered ? dialog.textValue() : QString())) {
        m_netControl->setText(recorded.value().callsign.trimmed());
    } else {
        showNetProblem(this, recorded.errorMessage());
    }
}

void NetWindow::showFrequency(const QString& frequency) {
    m_frequency->setText(frequency.trimmed());
}

void NetWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_firstShowDone) {
        return;
    }
    m_firstShowDone = true;
    WindowRegistry& registry = WindowRegistry::instance();
    registry.show(WindowKinds::remoteCheckIns);
    Launcher::giveWayToNet();
    registry.show(WindowKinds::trafficHeld);
    registry.show(WindowKinds::trafficPanel);
    activateWindow();
    showOpeningProblems();
}

bool NetWindow::event(QEvent* event) {
    const bool handled = QMainWindow::event(event);
    // Coming back to the window, the operator types into the entry row, never into the grid.
    if (event->type() == QEvent::WindowActivate && !m_entryRow->isAncestorOf(focusWidget())) {
        m_entryRow->focusCallsign(Qt::ActiveWindowFocusReason);
    }
    return handled;
}

void NetWindow::closeEvent(QCloseEvent* event) {
    if (m_loadError.isEmpty() && !m_commands->mayClose()) {
        event->ignore();
        return;
    }
    m_clockTimer->stop();
    if (m_loadError.isEmpty()) {
        if (const Result<> saved =
                m_store->setGridLayout(gridLayoutName, m_grid->horizontalHeader()->saveState());
            !saved) {
            showNetProblem(this, saved.errorMessage());
        }
    }
    m_logModel->clear();
    m_entryRow->setCheckInEntry(nullptr);
    m_commands->setSession(nullptr);
    m_store.reset();
    m_master.reset();
    NetStore::forgetOpenNet();
    Launcher::showAgain();
    if (QWidget* trafficHeld = WindowRegistry::instance().find(WindowKinds::trafficHeld)) {
        trafficHeld->close();
    }
    event->accept();
}
