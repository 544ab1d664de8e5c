#include "TrafficEntryWindow.h"

#include "DropQuestion.h"
#include "NtsFileSaving.h"
#include "RadiogramForm.h"
#include "RadiogramPrinter.h"
#include "TypingGuard.h"
#include "shell/AppFolders.h"
#include "shell/MessageNumberFile.h"
#include "shell/SharedState.h"
#include "shell/TextUtilities.h"
#include "shell/windows/FocusReasons.h"
#include "shell/windows/HelpWindow.h"
#include "traffic/FieldAids.h"
#include "traffic/HandlingInstruction.h"
#include "traffic/NtsCheck.h"
#include "traffic/NtsFileName.h"
#include "traffic/NtsText.h"
#include "traffic/PacketLink.h"
#include "traffic/PacketRadiogram.h"
#include "traffic/TrafficCallsigns.h"
#include "traffic/TrafficChanges.h"
#include "traffic/TrafficLog.h"

#include <QCloseEvent>
#include <QDir>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <utility>

namespace {
const QString kTitle = QStringLiteral("Traffic Entry");
const QString kSendingToolTip = QStringLiteral("Choose callsign of station sending you traffic.");

QString selectedText(const QListView* list) {
    return list->currentIndex().data().toString();
}

MessageNumberFile messageNumbers() {
    return MessageNumberFile(MessageNumberFile::defaultPath());
}
} // namespace

TrafficEntryWindow::TrafficEntryWindow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("trafficform"));
    setWindowTitle(QStringLiteral("Traffic Entry Form"));
    const SharedState& state = SharedState::instance();
    m_netMode = state.TrafficEntryMode.toInt() != 0;
    m_master = TrafficCallsigns::masterStore();
    buildControls();
    buildMenus();
    setTabOrder();
    setWindowTitle(m_netMode ? QStringLiteral("Traffic Entry for Net:  ") + state.NetFolder
                             : QStringLiteral("Traffic Entry Direct / Not From Net"));
    if (Result<> opened = m_store.open(RadiogramStore::defaultPath()); !opened) {
        m_storeProblem = opened.errorMessage();
    }
    TypingGuard::install(this);
}

void TrafficEntryWindow::buildControls() {
    m_form = new RadiogramForm(RadiogramForm::Aids::Entry, "Text9", this, this);

    m_checkIns = RadiogramForm::pickList(this, "list1", kSendingToolTip, this, &m_checkInModel);
    m_sendingList = RadiogramForm::pickList(this, "List4", kSendingToolTip, this, &m_sendingModel);
    m_originList = RadiogramForm::pickList(this, "List5", kSendingToolTip, this, &m_originModel);
    QStringListModel* precedenceModel = nullptr;
    m_precedenceList = RadiogramForm::pickList(this, "List2", QString(), this, &precedenceModel);
    precedenceModel->setStringList(FieldAids::precedences());
    QStringListModel* handlingModel = nullptr;
    m_handlingList = RadiogramForm::pickList(this, "List3", QString(), this, &handlingModel);
    handlingModel->setStringList(HandlingInstruction::choices());

    m_save = new QPushButton(QStringLiteral("&Save"), this);
    m_save->setObjectName(QStringLiteral("Command1"));
    m_save->setToolTip(QStringLiteral("Save message and update Traffic List."));
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("Command2"));
    m_cancel->setToolTip(QStringLiteral("Abort message and return to previous screen."));
    m_winpackSend = new QPushButton(QStringLiteral("&Winpack Send"), this);
    m_winpackSend->setObjectName(QStringLiteral("Command3"));
    connect(m_save, &QPushButton::clicked, this, &TrafficEntryWindow::save);
    connect(m_cancel, &QPushButton::clicked, this, &TrafficEntryWindow::cancel);
    connect(m_winpackSend, &QPushButton::clicked, this, &TrafficEntryWindow::winpackSend);

    connect(m_form->stationSending, &QLineEdit::textChanged, this,
            &TrafficEntryWindow::stationSendingChanged);
    connect(m_form->originStation, &QLineEdit::textChanged, this,
            &TrafficEntryWindow::originStationChanged);
    connect(m_form->originPlace, &QLineEdit::textChanged, this, &TrafficEntryWindow::placeChanged);
    for (QListView* list : {m_checkIns, m_sendingList, m_originList}) {
        connect(list, &QListView::doubleClicked, this, [this, list] { takeCallsign(list); });
    }
    connect(m_precedenceList, &QListView::doubleClicked, this,
            &TrafficEntryWindow::commitPrecedence);
    connect(m_handlingList, &QListView::doubleClicked, this, [this] { commitHandling(true); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    buttons->addWidget(m_winpackSend);

    auto* left = new QVBoxLayout;
    left->addWidget(m_form, 1);
    left->addLayout(buttons);

    // The pick lists share one column beside the fields; only the list in use shows.
    auto* pickColumn = new QWidget(this);
    pickColumn->setFixedWidth(190);
    auto* picks = new QVBoxLayout(pickColumn);
    picks->setContentsMargins(0, 0, 0, 0);
    for (QListView* list :
         {m_checkIns, m_sendingList, m_precedenceList, m_handlingList, m_originList}) {
        list->setParent(pickColumn);
        list->hide();
        picks->addWidget(list);
    }
    // What the handling code chosen asks of the stations, shown with the handling list.
    m_handlingMeaning = new QLabel(pickColumn);
    m_handlingMeaning->setObjectName(QStringLiteral("handlingmeaning"));
    m_handlingMeaning->setWordWrap(true);
    m_handlingMeaning->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_handlingMeaning->hide();
    picks->addWidget(m_handlingMeaning);
    connect(m_handlingList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                m_handlingMeaning->setText(HandlingInstruction::meaning(current.data().toString()));
            });

    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addWidget(pickColumn);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(body);
    resize(720, 600);
}

void TrafficEntryWindow::buildMenus() {
    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("filemenu"));
    QAction* print =
        file->addAction(QStringLiteral("&Print"), this, &TrafficEntryWindow::printRadiogram);
    print->setObjectName(QStringLiteral("printmenu"));
    QAction* saveMessage =
        file->addAction(QStringLiteral("&Save Message"), this, &TrafficEntryWindow::saveMessage);
    saveMessage->setObjectName(QStringLiteral("savemessagemenu"));
    QMenu* help = menuBar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("helpmenu"));
    QAction* helpItem = help->addAction(QStringLiteral("&Help"), this,
                                        [] { HelpWindow::showPage(QStringLiteral("index")); });
    helpItem->setObjectName(QStringLiteral("helphelpmenu"));
    layout()->setMenuBar(menuBar);
}

void TrafficEntryWindow::setTabOrder() {
    const QList<QWidget*> order = {m_form->stationSending,
                                   m_form->messageNumber,
                                   m_form->precedence,
                                   m_form->handling,
                                   m_form->handlingParameter,
                                   m_form->originStation,
                                   m_form->receivedCheck,
                                   m_form->originPlace,
                                   m_form->timeFiled,
                                   m_form->dateFiled,
                                   m_form->toName,
                                   m_form->toStreet,
                                   m_form->toCity,
                                   m_form->toState,
                                   m_form->toZip,
                                   m_form->toPhone,
                                   m_form->messageText,
                                   m_form->signature,
                                   m_save,
                                   m_cancel,
                                   m_winpackSend};
    for (qsizetype index = 1; index < order.size(); ++index) {
        QWidget::setTabOrder(order.at(index - 1), order.at(index));
    }
}

Radiogram TrafficEntryWindow::radiogram() const {
    return m_form->radiogram();
}

void TrafficEntryWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_opened) {
        return;
    }
    m_opened = true;
    // The window opens in Station Sending, which begins the record.
    m_form->stationSending->setFocus(Qt::OtherFocusReason);
    stationSendingEntered();
    if (!m_storeProblem.isEmpty()) {
        QMessageBox::warning(this, kTitle, m_storeProblem);
    }
}

void TrafficEntryWindow::closeEvent(QCloseEvent* event) {
    // The close box is Cancel.
    if (!m_finished) {
        m_store.abandon();
        m_finished = true;
    }
    QWidget::closeEvent(event);
}

void TrafficEntryWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (m_store.isBegun() &&
        !mayDropTyping(this, QStringLiteral("Close the entry without storing this radiogram?"))) {
        return;
    }
    cancel();
}

bool TrafficEntryWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn:
        if (isWindowSwitch(static_cast<QFocusEvent*>(event)->reason())) {
            return false;
        }
        return handleFocusIn(watched);
    case QEvent::FocusOut:
        if (!isWindowSwitch(static_cast<QFocusEvent*>(event)->reason())) {
            handleFocusOut(watched);
        }
        return false;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        return handleKey(watched, key->key(), key->text());
    }
    case QEvent::Show:
    case QEvent::Hide:
        if (watched == m_handlingList) {
            m_handlingMeaning->setVisible(event->type() == QEvent::Show);
        }
        return false;
    default:
        return false;
    }
}

bool TrafficEntryWindow::handleFocusIn(QObject* watched) {
    const SharedState& state = SharedState::instance();
    if (watched == m_form->stationSending) {
        stationSendingEntered();
        return m_netMode; // in a net the check-in list takes the focus
    } else if (watched == m_checkIns) {
        checkInListEntered();
    } else if (watched == m_form->messageNumber) {
        m_sendingList->hide();
        const qint16 offered = messageNumbers().read();
        SharedState::instance().NextMessageNumber = offered;
        offerAndSelect(m_form->messageNumber, QString::number(offered));
    } else if (watched == m_form->precedence) {
        m_precedenceList->show();
        m_precedenceList->setFocus(Qt::OtherFocusReason);
        return true; // the box never really had the focus
    } else if (watched == m_precedenceList) {
        // Coming back to the precedence starts from the one taken; a new radiogram from Routine.
        m_pickingPrecedence = true;
        const qsizetype taken = FieldAids::precedences().indexOf(m_form->precedence->text());
        m_precedenceList->setCurrentIndex(
            m_precedenceList->model()->index(taken >= 0 ? static_cast<int>(taken) : 0, 0));
    } else if (watched == m_form->handling) {
        m_handlingList->show();
        m_handlingList->setFocus(Qt::OtherFocusReason);
        return true;
    } else if (watched == m_handlingList) {
        m_pickingHandling = true;
    } else if (watched == m_form->originStation) {
        originStationEntered();
    } else if (watched == m_form->receivedCheck) {
        m_originList->hide();
    } else if (watched == m_form->originPlace) {
        RadiogramForm::offerIfEmpty(m_form->originPlace,
                                    withoutTrailingBlanks(state.Settings.location));
    } else if (watched == m_form->timeFiled) {
        RadiogramForm::offerIfEmpty(m_form->timeFiled,
                                    FieldAids::timeFiled(SharedState::instance().readUtcNow()));
    } else if (watched == m_form->dateFiled) {
        RadiogramForm::offerIfEmpty(m_form->dateFiled,
                                    FieldAids::dateFiled(SharedState::instance().readUtcNow()));
    } else if (watched == m_form->signature) {
        RadiogramForm::offerIfEmpty(m_form->signature,
                                    withoutTrailingBlanks(state.Settings.callsign) +
                                        QStringLiteral(" - ") +
                                        withoutTrailingBlanks(state.Settings.name));
    } else if (auto* list = qobject_cast<QListView*>(watched)) {
        if (!list->currentIndex().isValid() && list->model()->rowCount() > 0) {
            list->setCurrentIndex(list->model()->index(0, 0));
        }
    }
    return false;
}

void TrafficEntryWindow::handleFocusOut(QObject* watched) {
    if (watched == m_precedenceList && m_pickingPrecedence) {
        commitPrecedence();
    } else if (watched == m_handlingList && m_pickingHandling) {
        commitHandling(false);
    } else if (watched == m_form->handlingParameter) {
        rebuildHandling();
    }
}

bool TrafficEntryWindow::handleKey(QObject* watched, int key, const QString& text) {
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == m_precedenceList || watched == m_handlingList) {
        if (std::optional<bool> handled = handlePickListKey(watched, key)) {
            return *handled;
        }
    }
    // A handling parameter may hold blanks ("DEC 24"); Enter, like Tab, moves on.
    if (enter && watched == m_form->handlingParameter) {
        moveFocus(m_form->originStation);
        return true;
    }
    if (key == Qt::Key_Space) {
        const std::pair<QObject*, QWidget*> spaceMoves[] = {
            {m_form->stationSending, m_form->messageNumber},
            {m_form->messageNumber, m_form->precedence},
            {m_form->originStation, m_form->receivedCheck},
        };
        for (const auto& [from, to] : spaceMoves) {
            if (watched == from) {
                moveFocus(to);
                return true;
            }
        }
        if (watched == m_precedenceList) {
            commitPrecedence();
            return true;
        }
        if (watched == m_handlingList) {
            commitHandling(false);
            return true;
        }
    }
    if (key == Qt::Key_PageDown &&
        (watched == m_form->stationSending || watched == m_form->originStation)) {
        QListView* list = watched == m_form->originStation ? m_originList
                          : m_netMode                      ? m_checkIns
                                                           : m_sendingList;
        list->show();
        moveFocus(list);
        return true;
    }
    if (enter && (watched == m_checkIns || watched == m_sendingList || watched == m_originList)) {
        takeCallsign(static_cast<QListView*>(watched));
        return true;
    }
    if (watched == m_handlingList && !text.isEmpty() && text.at(0).isPrint()) {
        if (const QString code = HandlingInstruction::codeForLetter(text.at(0)); !code.isEmpty()) {
            const qsizetype row = HandlingInstruction::choices().indexOf(code);
            m_handlingList->setCurrentIndex(
                m_handlingList->model()->index(static_cast<int>(row), 0));
        }
        commitHandling(true);
        return true;
    }
    return false;
}

std::optional<bool> TrafficEntryWindow::handlePickListKey(QObject* list, int key) {
    const bool precedenceList = list == m_precedenceList;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        precedenceList ? commitPrecedence() : commitHandling(true);
        return true;
    case Qt::Key_Tab: // leaving the list takes the item chosen
        precedenceList ? commitPrecedence() : commitHandling(false);
        return true;
    case Qt::Key_Backtab:
        leavePickList(precedenceList ? m_form->messageNumber : m_form->precedence);
        return true;
    case Qt::Key_Escape: // the field keeps what it holds
        leavePickList(precedenceList ? m_form->handling : m_form->originStation);
        return true;
    default:
        return std::nullopt;
    }
}

void TrafficEntryWindow::leavePickList(QWidget* to) {
    m_pickingPrecedence = false;
    m_pickingHandling = false;
    m_precedenceList->hide();
    m_handlingList->hide();
    moveFocus(to);
}

void TrafficEntryWindow::moveFocus(QWidget* to) {
    to->setFocus(Qt::TabFocusReason);
}

void TrafficEntryWindow::offerAndSelect(QLineEdit* box, const QString& text) {
    box->setText(text);
    box->selectAll();
}

void TrafficEntryWindow::beginRecord() {
    if (m_store.isOpen()) {
        // Saving begins again and shows the failure to the operator then.
        if (const Result<> begun = m_store.begin(); !begun) {
            qCWarning(trafficLog) << "no blank radiogram:" << begun.errorMessage();
        }
    }
    m_clearing = true;
    m_form->clear();
    m_pickedHandlingCode.clear();
    m_clearing = false;
}

void TrafficEntryWindow::stationSendingEntered() {
    if (m_netMode) {
        Result<QStringList> checkIns =
            TrafficCallsigns::netCheckIns(SharedState::instance().NetFolder);
        fillList(m_checkInModel, checkIns.valueOr({}));
        m_checkIns->setCurrentIndex(m_checkInModel->index(0));
        m_checkIns->show();
        beginRecord();
        m_checkIns->setFocus(Qt::OtherFocusReason);
    } else {
        m_sendingList->show();
        beginRecord();
    }
    offerAndSelect(m_form->stationSending,
                   withoutTrailingBlanks(SharedState::instance().Settings.callsign));
}

void TrafficEntryWindow::checkInListEntered() {
    beginRecord();
    if (!m_checkIns->currentIndex().isValid() && m_checkInModel->rowCount() > 0) {
        m_checkIns->setCurrentIndex(m_checkInModel->index(0));
    }
}

void TrafficEntryWindow::stationSendingChanged() {
    const QString text = m_form->stationSending->text();
    if (text != text.toUpper()) {
        m_form->stationSending->setText(text.toUpper());
        return;
    }
    m_form->stationSending->setCursorPosition(static_cast<int>(text.size()));
    if (m_netMode || m_clearing) {
        return;
    }
    if (text.isEmpty()) {
        m_sendingList->hide();
        return;
    }
    m_sendingList->show();
    fillList(m_sendingModel, TrafficCallsigns::masterMatching(m_master.get(), text));
}

void TrafficEntryWindow::takeCallsign(QListView* list) {
    const QString callsign = selectedText(list);
    if (list == m_checkIns) {
        beginRecord();
    }
    if (list == m_originList) {
        m_form->originStation->setText(callsign);
        moveFocus(m_form->receivedCheck);
        m_originList->hide();
        return;
    }
    m_form->stationSending->setText(callsign);
    moveFocus(m_form->messageNumber);
    list->hide();
}

void TrafficEntryWindow::originStationEntered() {
    m_handlingList->hide();
    m_originList->show();
    RadiogramForm::offerIfEmpty(m_form->originStation,
                                withoutTrailingBlanks(SharedState::instance().Settings.callsign));
}

void TrafficEntryWindow::originStationChanged() {
    if (m_clearing) {
        return;
    }
    const QString text = m_form->originStation->text();
    const QString wanted = withoutTrailingBlanks(text.toUpper());
    if (text != wanted) {
        m_form->originStation->setText(wanted);
        return;
    }
    m_form->originStation->setCursorPosition(static_cast<int>(text.size()));
    m_originList->show();
    fillList(m_originModel, TrafficCallsigns::masterMatching(m_master.get(), text));
}

void TrafficEntryWindow::placeChanged() {
    const QString normalised = FieldAids::normalisedPlace(m_form->originPlace->text());
    if (normalised != m_form->originPlace->text()) {
        m_form->originPlace->setText(normalised);
        return;
    }
    m_form->originPlace->setCursorPosition(static_cast<int>(normalised.size()));
}

void TrafficEntryWindow::commitPrecedence() {
    if (!m_pickingPrecedence) {
        return;
    }
    m_pickingPrecedence = false;
    m_form->precedence->setText(selectedText(m_precedenceList));
    moveFocus(m_form->handling);
    m_precedenceList->hide();
    m_handlingList->show();
}

void TrafficEntryWindow::commitHandling(bool fromKey) {
    if (!m_pickingHandling) {
        return;
    }
    m_pickingHandling = false;
    m_pickedHandlingCode = selectedText(m_handlingList);
    m_form->handling->setText(m_pickedHandlingCode);
    const QString prompt = HandlingInstruction::parameterPrompt(m_pickedHandlingCode);
    // The parameter box takes only what the handling field has room for after "HXF-".
    m_form->handlingParameter->setMaxLength(std::max(
        1, m_form->handling->maxLength() - static_cast<int>(m_pickedHandlingCode.size()) - 1));
    if (!prompt.isEmpty()) {
        m_form->handlingPrompt->setText(fromKey ? QLatin1Char(' ') + prompt : prompt);
        moveFocus(m_form->handlingParameter);
    } else {
        if (!fromKey) {
            m_form->handlingPrompt->clear();
        }
        moveFocus(m_form->originStation);
    }
    m_handlingList->hide();
}

void TrafficEntryWindow::rebuildHandling() {
    if (!m_pickedHandlingCode.isEmpty()) {
        m_form->handling->setText(HandlingInstruction::withParameter(
            m_pickedHandlingCode, m_form->handlingParameter->text()));
    }
}

void TrafficEntryWindow::fillList(QStringListModel* model, QStringList callsigns) {
    callsigns.sort(Qt::CaseInsensitive);
    model->setStringList(callsigns);
}

void TrafficEntryWindow::save() {
    const QDateTime local = SharedState::instance().clock().localNow();
    m_form->receivedTime->setText(FieldAids::receivedTime(local));
    m_form->receivedDate->setText(FieldAids::receivedDate(local));
    Result<qint32> stored = Failure(m_storeProblem);
    if (m_store.isOpen()) {
        const Result<> begun = m_store.isBegun() ? Result<>::success() : m_store.begin();
        stored = begun ? m_store.store(radiogram()) : Result<qint32>(*begun.failure());
    }
    if (!stored) {
        QMessageBox::warning(
            this, kTitle, QStringLiteral("The radiogram was not stored: ") + stored.errorMessage());
        return;
    }
    TrafficChanges::instance().recountAndAnnounce(m_store);
    advanceMessageNumber();
    m_finished = true;
    close();
}

void TrafficEntryWindow::cancel() {
    m_store.abandon();
    m_finished = true;
    close();
}

void TrafficEntryWindow::advanceMessageNumber() {
    const Result<MessageNumberFile::Advance> advanced = messageNumbers().advance();
    if (!advanced) {
        QMessageBox::warning(this, kTitle, advanced.errorMessage());
        return;
    }
    SharedState::instance().NextMessageNumber = advanced.value().next;
    if (advanced.value().restarted) {
        QMessageBox::information(this, kTitle, MessageNumberFile::restartedMessage());
    }
}

bool TrafficEntryWindow::requiredFieldsFilled() {
    const QString missing = PacketRadiogram::firstMissingField(radiogram());
    const std::pair<const char*, QWidget*> required[] = {
        {"precedence", m_form->precedence},
        {"originsation", m_form->originStation},
        {"originplace", m_form->originPlace},
        {"toname", m_form->toName},
        {"tocity", m_form->toCity},
        {"tostate", m_form->toState},
        {"tozip", m_form->toZip},
        {"messagetext", m_form->messageText},
        {"signature", m_form->signature},
    };
    for (const auto& [field, box] : required) {
        if (missing == QLatin1String(field)) {
            box->setStyleSheet(QStringLiteral("background-color: rgb(255, 0, 0); color: black;"));
            box->setFocus(Qt::OtherFocusReason);
            if (box == m_form->signature) {
                m_form->signature->selectAll();
            }
            return false;
        }
        box->setStyleSheet(QStringLiteral("background-color: white; color: black;"));
    }
    return true;
}

void TrafficEntryWindow::winpackSend() {
    if (!requiredFieldsFilled()) {
        return;
    }
    const Radiogram shown = radiogram();
    const QStringList pieces =
        PacketRadiogram::pieces(shown, NtsCheck::written(shown.check, shown.messageText));
    if (Result<> sent = PacketRadiogram::send(pieces, PacketLink::current()); !sent) {
        QMessageBox::warning(this, kTitle,
                             QStringLiteral("The radiogram was not sent: ") + sent.errorMessage() +
                                 QLatin1Char('.'));
        return;
    }
    advanceMessageNumber();
}

void TrafficEntryWindow::printRadiogram() {
    RadiogramPrinter::printWithDialog(this, NtsText::full(radiogram(), NtsText::Medium::Paper));
}

void TrafficEntryWindow::saveMessage() {
    const Radiogram shown = radiogram();
    NtsFileSaving::Request request;
    request.proposedPath =
        QDir(AppFolders::applicationFolder())
            .filePath(NtsFileName::forEntry(shown.precedence, shown.originMessageNumber));
    request.defaultSuffix = QStringLiteral("txt");
    request.lines = NtsText::full(shown, NtsText::Medium::File);
    request.deliveryLines = NtsText::deliveryFile(shown);
    NtsFileSaving::save(this, request);
}
