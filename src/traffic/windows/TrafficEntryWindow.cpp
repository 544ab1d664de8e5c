#include "TrafficEntryWindow.h"

#include "NtsFileSaving.h"
#include "RadiogramPrinter.h"
#include "shell/AppFolders.h"
#include "shell/MessageNumberFile.h"
#include "shell/SharedState.h"
#include "shell/TextUtilities.h"
#include "shell/windows/HelpWindow.h"
#include "traffic/FieldAids.h"
#include "traffic/HandlingInstruction.h"
#include "traffic/MessageNumbering.h"
#include "traffic/NtsFileName.h"
#include "traffic/NtsText.h"
#include "traffic/PacketLink.h"
#include "traffic/PacketRadiogram.h"
#include "traffic/TrafficCallsigns.h"
#include "traffic/TrafficChanges.h"

#include <QCloseEvent>
#include <QDir>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const QString kTitle = QStringLiteral("Traffic Entry");
const QString kSendingToolTip = QStringLiteral("Choose callsign of station sending you traffic.");

bool isWindowSwitch(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
           reason == Qt::MenuBarFocusReason;
}

QString selectedText(const QListView* list) {
    return list->currentIndex().data().toString();
}

MessageNumbering numbering() {
    return MessageNumbering(MessageNumberFile::defaultPath());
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
}

QLineEdit* TrafficEntryWindow::addBox(const char* name, int maxLength, const QString& toolTip) {
    auto* box = new QLineEdit(this);
    box->setObjectName(QLatin1String(name));
    if (maxLength > 0) {
        box->setMaxLength(maxLength);
    }
    box->setToolTip(toolTip);
    box->installEventFilter(this);
    return box;
}

QListView* TrafficEntryWindow::addList(const char* name, QStringListModel** model,
                                       const QString& toolTip) {
    auto* list = new QListView(this);
    list->setObjectName(QLatin1String(name));
    list->setToolTip(toolTip);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setUniformItemSizes(true);
    // Lists are reached through their fields, never by Tab.
    list->setFocusPolicy(Qt::ClickFocus);
    auto* listModel = new QStringListModel(list);
    list->setModel(listModel);
    if (model != nullptr) {
        *model = listModel;
    }
    list->hide();
    list->installEventFilter(this);
    return list;
}

void TrafficEntryWindow::buildControls() {
    m_stationSending = addBox("Text2", 15);
    m_messageNumber =
        addBox("Text3", 15, QStringLiteral("Enter the original message number here."));
    m_precedence = addBox("precedence", 12);
    m_handling = addBox("handling", 20);
    m_handlingPrompt = new QLabel(this);
    m_handlingPrompt->setObjectName(QStringLiteral("Label18"));
    m_handlingPrompt->setWordWrap(true);
    m_handlingParameter = addBox("Text5", 0);
    m_originStation =
        addBox("originstation", 0,
               QStringLiteral("Enter the station that first put the NTS message into the system."));
    m_originStop = addBox("Text10", 0);
    m_originStop->setFixedWidth(12);
    m_originStop->setFrame(false);
    m_originStop->setStyleSheet(QStringLiteral("background: transparent;"));
    m_check = new QLabel(QStringLiteral("0"), this);
    m_check->setObjectName(QStringLiteral("Label8"));
    m_check->setToolTip(QStringLiteral("Word count of message text."));
    m_originPlace = addBox("originplace", 0,
                           QStringLiteral("The place that the message originally came from - not "
                                          "the originating stations location."));
    m_timeFiled = addBox("timefiled", 0,
                         QStringLiteral("The time in UTC the message was enterd into the NTS."));
    m_dateFiled =
        addBox("datefiled", 0,
               QStringLiteral("The date the message was first entered into the NTS in UTC"));
    m_toName = addBox("toname", 50,
                      QStringLiteral("The name of the person or organization the message is "
                                     "being sent to ."));
    m_toStreet =
        addBox("tostreet", 50, QStringLiteral("The street adress the message is being sent to."));
    m_toCity = addBox("tocity", 39, QStringLiteral("The city the message is being sent to."));
    m_toState = addBox("tostate", 12, QStringLiteral("The state the message is being sent to."));
    m_toZip = addBox("tozip", 15, QStringLiteral("The zip code the message is being sent to."));
    m_toPhone = addBox("Text4", 30,
                       QStringLiteral("VERY IMPORTANT!! - The phone number with area code that "
                                      "that the message is being delivered to."));
    m_messageText = new QPlainTextEdit(this);
    m_messageText->setObjectName(QStringLiteral("messagetext"));
    m_messageText->setTabChangesFocus(true);
    m_messageText->setToolTip(
        QStringLiteral("The text of the message.  Keep short and to the point.  Use ARL numbers "
                       "when appropriate. Use the character \"X\" for a period."));
    m_messageText->installEventFilter(this);
    m_signature = addBox("Text9", 50,
                         QStringLiteral("The name of the person sending the message - not the "
                                        "originating staions name."));
    m_receivedTime = addBox("Text7", 0);
    m_receivedTime->hide();
    m_receivedDate = addBox("Text8", 0);
    m_receivedDate->hide();

    m_checkIns = addList("list1", &m_checkInModel, kSendingToolTip);
    m_sendingList = addList("List4", &m_sendingModel, kSendingToolTip);
    m_originList = addList("List5", &m_originModel, kSendingToolTip);
    QStringListModel* precedenceModel = nullptr;
    m_precedenceList = addList("List2", &precedenceModel, QString());
    precedenceModel->setStringList({QStringLiteral("Routine"), QStringLiteral("Emergency"),
                                    QStringLiteral("Priority"), QStringLiteral("Welfare")});
    QStringListModel* handlingModel = nullptr;
    m_handlingList = addList("List3", &handlingModel, QString());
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

    connect(m_stationSending, &QLineEdit::textChanged, this,
            &TrafficEntryWindow::stationSendingChanged);
    connect(m_originStation, &QLineEdit::textChanged, this,
            &TrafficEntryWindow::originStationChanged);
    connect(m_originPlace, &QLineEdit::textChanged, this, &TrafficEntryWindow::placeChanged);
    connect(m_messageText, &QPlainTextEdit::textChanged, this,
            [this] { m_check->setText(QString::number(WordCount(m_messageText->toPlainText()))); });
    for (QListView* list : {m_checkIns, m_sendingList, m_originList}) {
        connect(list, &QListView::doubleClicked, this, [this, list] { takeCallsign(list); });
    }
    connect(m_precedenceList, &QListView::doubleClicked, this,
            &TrafficEntryWindow::commitPrecedence);
    connect(m_handlingList, &QListView::doubleClicked, this, [this] { commitHandling(true); });

    auto label = [this](const QString& caption, QWidget* buddy) {
        auto* text = new QLabel(caption, this);
        text->setBuddy(buddy);
        return text;
    };
    auto* fields = new QGridLayout;
    fields->addWidget(label(QStringLiteral("Station Sending:"), m_stationSending), 0, 0);
    fields->addWidget(m_stationSending, 0, 1);
    fields->addWidget(label(QStringLiteral("Message#:"), m_messageNumber), 0, 2);
    fields->addWidget(m_messageNumber, 0, 3);
    fields->addWidget(label(QStringLiteral("Precedence:"), m_precedence), 1, 0);
    fields->addWidget(m_precedence, 1, 1);
    fields->addWidget(label(QStringLiteral("Handling:"), m_handling), 1, 2);
    fields->addWidget(m_handling, 1, 3);
    fields->addWidget(m_handlingPrompt, 2, 0, 1, 3);
    fields->addWidget(m_handlingParameter, 2, 3);
    auto* origin = new QHBoxLayout;
    origin->addWidget(m_originStation);
    origin->addWidget(m_originStop);
    fields->addWidget(label(QStringLiteral("Station of Origin:"), m_originStation), 3, 0);
    fields->addLayout(origin, 3, 1);
    auto* check = new QHBoxLayout;
    check->addWidget(new QLabel(QStringLiteral("Check:"), this));
    check->addWidget(m_check);
    check->addStretch();
    fields->addLayout(check, 3, 3);
    fields->addWidget(label(QStringLiteral("Place of Origin:"), m_originPlace), 4, 0);
    fields->addWidget(m_originPlace, 4, 1, 1, 3);
    fields->addWidget(label(QStringLiteral("Time Filed:"), m_timeFiled), 5, 0);
    fields->addWidget(m_timeFiled, 5, 1);
    fields->addWidget(label(QStringLiteral("Date Filed:"), m_dateFiled), 5, 2);
    fields->addWidget(m_dateFiled, 5, 3);

    auto* to = new QGroupBox(QStringLiteral("TO:"), this);
    to->setObjectName(QStringLiteral("Frame1"));
    auto* address = new QGridLayout(to);
    address->addWidget(label(QStringLiteral("Name:"), m_toName), 0, 0);
    address->addWidget(m_toName, 0, 1, 1, 3);
    address->addWidget(label(QStringLiteral("Street:"), m_toStreet), 1, 0);
    address->addWidget(m_toStreet, 1, 1, 1, 3);
    address->addWidget(label(QStringLiteral("City:"), m_toCity), 2, 0);
    address->addWidget(m_toCity, 2, 1);
    address->addWidget(label(QStringLiteral("State/Prov:"), m_toState), 2, 2);
    address->addWidget(m_toState, 2, 3);
    address->addWidget(label(QStringLiteral("Zip/Postal:"), m_toZip), 3, 0);
    address->addWidget(m_toZip, 3, 1);
    address->addWidget(label(QStringLiteral("Phone:"), m_toPhone), 3, 2);
    address->addWidget(m_toPhone, 3, 3);

    auto* message = new QGridLayout;
    message->addWidget(label(QStringLiteral("Message:"), m_messageText), 0, 0, Qt::AlignTop);
    message->addWidget(m_messageText, 0, 1);
    message->addWidget(label(QStringLiteral("Signature:"), m_signature), 1, 0);
    message->addWidget(m_signature, 1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    buttons->addWidget(m_winpackSend);

    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addWidget(to);
    left->addLayout(message, 1);
    left->addLayout(buttons);

    // The pick lists share one column beside the fields; only the list in use shows.
    auto* pickColumn = new QWidget(this);
    pickColumn->setFixedWidth(150);
    auto* picks = new QVBoxLayout(pickColumn);
    picks->setContentsMargins(0, 0, 0, 0);
    for (QListView* list :
         {m_checkIns, m_sendingList, m_precedenceList, m_handlingList, m_originList}) {
        list->setParent(pickColumn);
        list->hide();
        picks->addWidget(list);
    }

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
    const QList<QWidget*> order = {
        m_stationSending, m_messageNumber, m_precedence,  m_handling,  m_handlingParameter,
        m_originStation,  m_originStop,    m_originPlace, m_timeFiled, m_dateFiled,
        m_toName,         m_toStreet,      m_toCity,      m_toState,   m_toZip,
        m_toPhone,        m_messageText,   m_signature,   m_save,      m_cancel,
        m_winpackSend};
    for (qsizetype index = 1; index < order.size(); ++index) {
        QWidget::setTabOrder(order.at(index - 1), order.at(index));
    }
}

Radiogram TrafficEntryWindow::radiogram() const {
    Radiogram radiogram;
    radiogram.sendingStation = m_stationSending->text();
    radiogram.originMessageNumber = m_messageNumber->text();
    radiogram.precedence = m_precedence->text();
    radiogram.handling = m_handling->text();
    radiogram.originStation = m_originStation->text();
    radiogram.originPlace = m_originPlace->text();
    radiogram.originTime = m_timeFiled->text();
    radiogram.originDate = m_dateFiled->text();
    radiogram.toName = m_toName->text();
    radiogram.toStreet = m_toStreet->text();
    radiogram.toCity = m_toCity->text();
    radiogram.toState = m_toState->text();
    radiogram.toZip = m_toZip->text();
    radiogram.toPhone = m_toPhone->text();
    radiogram.messageText = m_messageText->toPlainText();
    radiogram.signature = m_signature->text();
    radiogram.receivedTime = m_receivedTime->text();
    radiogram.receivedDate = m_receivedDate->text();
    return radiogram;
}

void TrafficEntryWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_opened) {
        return;
    }
    m_opened = true;
    // The window opens in Station Sending, which begins the record.
    m_stationSending->setFocus(Qt::OtherFocusReason);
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
    default:
        return false;
    }
}

bool TrafficEntryWindow::handleFocusIn(QObject* watched) {
    const SharedState& state = SharedState::instance();
    if (watched == m_stationSending) {
        stationSendingEntered();
        return m_netMode; // in a net the check-in list takes the focus
    } else if (watched == m_checkIns) {
        checkInListEntered();
    } else if (watched == m_messageNumber) {
        m_sendingList->hide();
        const qint16 offered = numbering().offered();
        SharedState::instance().NextMessageNumber = offered;
        offerAndSelect(m_messageNumber, QString::number(offered));
    } else if (watched == m_precedence) {
        m_precedenceList->show();
        m_precedenceList->setFocus(Qt::OtherFocusReason);
        return true; // the box never really had the focus
    } else if (watched == m_precedenceList) {
        m_pickingPrecedence = true;
        m_precedenceList->setCurrentIndex(m_precedenceList->model()->index(0, 0));
    } else if (watched == m_handling) {
        m_handlingList->show();
        m_handlingList->setFocus(Qt::OtherFocusReason);
        return true;
    } else if (watched == m_handlingList) {
        m_pickingHandling = true;
    } else if (watched == m_originStation) {
        originStationEntered();
    } else if (watched == m_originStop) {
        m_originList->hide();
    } else if (watched == m_originPlace) {
        offerAndSelect(m_originPlace, withoutTrailingBlanks(state.Settings.location));
    } else if (watched == m_timeFiled) {
        offerAndSelect(m_timeFiled, FieldAids::timeFiled(SharedState::instance().readUtcNow()));
    } else if (watched == m_dateFiled) {
        offerAndSelect(m_dateFiled, FieldAids::dateFiled(SharedState::instance().readUtcNow()));
    } else if (watched == m_signature) {
        offerAndSelect(m_signature, withoutTrailingBlanks(state.Settings.callsign) +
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
    } else if (watched == m_handlingParameter) {
        rebuildHandling();
    }
}

bool TrafficEntryWindow::handleKey(QObject* watched, int key, const QString& text) {
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (key == Qt::Key_Space) {
        const std::pair<QObject*, QWidget*> spaceMoves[] = {
            {m_stationSending, m_messageNumber},
            {m_messageNumber, m_precedence},
            {m_handlingParameter, m_originStation},
            {m_originStation, m_originStop},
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
    if (key == Qt::Key_PageDown && (watched == m_stationSending || watched == m_originStation)) {
        QListView* list = watched == m_originStation ? m_originList
                          : m_netMode                ? m_checkIns
                                                     : m_sendingList;
        list->show();
        moveFocus(list);
        return true;
    }
    if (enter && (watched == m_checkIns || watched == m_sendingList || watched == m_originList)) {
        takeCallsign(static_cast<QListView*>(watched));
        return true;
    }
    if (enter && watched == m_precedenceList) {
        commitPrecedence();
        return true;
    }
    if (watched == m_handlingList && !text.isEmpty()) {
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

void TrafficEntryWindow::moveFocus(QWidget* to) {
    to->setFocus(Qt::TabFocusReason);
}

void TrafficEntryWindow::offerAndSelect(QLineEdit* box, const QString& text) {
    box->setText(text);
    box->selectAll();
}

void TrafficEntryWindow::beginRecord() {
    if (m_store.isOpen()) {
        (void)m_store.begin();
    }
    m_clearing = true;
    for (QLineEdit* box :
         {m_stationSending, m_messageNumber, m_precedence, m_handling, m_handlingParameter,
          m_originStation, m_originPlace, m_timeFiled, m_dateFiled, m_toName, m_toStreet, m_toCity,
          m_toState, m_toZip, m_toPhone, m_signature, m_receivedTime, m_receivedDate}) {
        box->clear();
    }
    m_messageText->clear();
    m_handlingPrompt->clear();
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
    offerAndSelect(m_stationSending,
                   withoutTrailingBlanks(SharedState::instance().Settings.callsign));
}

void TrafficEntryWindow::checkInListEntered() {
    beginRecord();
    if (!m_checkIns->currentIndex().isValid() && m_checkInModel->rowCount() > 0) {
        m_checkIns->setCurrentIndex(m_checkInModel->index(0));
    }
}

void TrafficEntryWindow::stationSendingChanged() {
    const QString text = m_stationSending->text();
    if (text != text.toUpper()) {
        m_stationSending->setText(text.toUpper());
        return;
    }
    m_stationSending->setCursorPosition(static_cast<int>(text.size()));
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
        m_originStation->setText(callsign);
        moveFocus(m_originStop);
        m_originList->hide();
        return;
    }
    m_stationSending->setText(callsign);
    moveFocus(m_messageNumber);
    list->hide();
}

void TrafficEntryWindow::originStationEntered() {
    m_handlingList->hide();
    m_originList->show();
    offerAndSelect(m_originStation,
                   withoutTrailingBlanks(SharedState::instance().Settings.callsign));
}

void TrafficEntryWindow::originStationChanged() {
    if (m_clearing) {
        return;
    }
    const QString text = m_originStation->text();
    const QString wanted = withoutTrailingBlanks(text.toUpper());
    if (text != wanted) {
        m_originStation->setText(wanted);
        return;
    }
    m_originStation->setCursorPosition(static_cast<int>(text.size()));
    m_originList->show();
    fillList(m_originModel, TrafficCallsigns::masterMatching(m_master.get(), text));
}

void TrafficEntryWindow::placeChanged() {
    const QString normalised = FieldAids::normalisedPlace(m_originPlace->text());
    if (normalised != m_originPlace->text()) {
        m_originPlace->setText(normalised);
        return;
    }
    m_originPlace->setCursorPosition(static_cast<int>(normalised.size()));
}

void TrafficEntryWindow::commitPrecedence() {
    if (!m_pickingPrecedence) {
        return;
    }
    m_pickingPrecedence = false;
    m_precedence->setText(selectedText(m_precedenceList));
    moveFocus(m_handling);
    m_precedenceList->hide();
    m_handlingList->show();
}

void TrafficEntryWindow::commitHandling(bool fromKey) {
    if (!m_pickingHandling) {
        return;
    }
    m_pickingHandling = false;
    m_pickedHandlingCode = selectedText(m_handlingList);
    m_handling->setText(m_pickedHandlingCode);
    const QString prompt = HandlingInstruction::parameterPrompt(m_pickedHandlingCode);
    if (!prompt.isEmpty()) {
        m_handlingPrompt->setText(fromKey ? QLatin1Char(' ') + prompt : prompt);
        moveFocus(m_handlingParameter);
    } else {
        if (!fromKey) {
            m_handlingPrompt->clear();
        }
        moveFocus(m_originStation);
    }
    m_handlingList->hide();
}

void TrafficEntryWindow::rebuildHandling() {
    if (!m_pickedHandlingCode.isEmpty()) {
        m_handling->setText(
            HandlingInstruction::withParameter(m_pickedHandlingCode, m_handlingParameter->text()));
    }
}

void TrafficEntryWindow::fillList(QStringListModel* model, QStringList callsigns) {
    callsigns.sort(Qt::CaseInsensitive);
    model->setStringList(callsigns);
}

void TrafficEntryWindow::save() {
    const QDateTime local = SharedState::instance().clock().localNow();
    m_receivedTime->setText(FieldAids::receivedTime(local));
    m_receivedDate->setText(FieldAids::receivedDate(local));
    if (!m_store.isBegun() && m_store.isOpen()) {
        (void)m_store.begin();
    }
    const Result<qint32> stored =
        m_store.isOpen() ? m_store.store(radiogram()) : Result<qint32>(Failure(m_storeProblem));
    if (!stored) {
        QMessageBox::warning(
            this, kTitle, QStringLiteral("The radiogram was not stored: ") + stored.errorMessage());
        return;
    }
    TrafficChanges::instance().announce();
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
    const Result<MessageNumbering::Advance> advanced = numbering().advance();
    if (!advanced) {
        QMessageBox::warning(this, kTitle, advanced.errorMessage());
        return;
    }
    SharedState::instance().NextMessageNumber = advanced.value().next;
    if (advanced.value().restarted) {
        QMessageBox::information(this, kTitle, MessageNumbering::restartedMessage());
    }
}

bool TrafficEntryWindow::requiredFieldsFilled() {
    const QString missing = PacketRadiogram::firstMissingField(radiogram());
    const std::pair<const char*, QWidget*> required[] = {
        {"precedence", m_precedence},
        {"originsation", m_originStation},
        {"originplace", m_originPlace},
        {"toname", m_toName},
        {"tocity", m_toCity},
        {"tostate", m_toState},
        {"tozip", m_toZip},
        {"messagetext", m_messageText},
        {"signature", m_signature},
    };
    for (const auto& [field, box] : required) {
        if (missing == QLatin1String(field)) {
            box->setStyleSheet(QStringLiteral("background-color: rgb(255, 0, 0); color: black;"));
            box->setFocus(Qt::OtherFocusReason);
            if (box == m_signature) {
                m_signature->selectAll();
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
    const QStringList pieces = PacketRadiogram::pieces(radiogram(), m_check->text());
    if (Result<> sent = PacketRadiogram::send(pieces, PacketLink::current()); !sent) {
        QMessageBox::warning(this, kTitle,
                             QStringLiteral("The radiogram was not sent: ") + sent.errorMessage() +
                                 QLatin1Char('.'));
        return;
    }
    advanceMessageNumber();
}

void TrafficEntryWindow::printRadiogram() {
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const int copies = std::max(1, printer.copyCount());
    const Result<> printed = RadiogramPrinter::print(
        printer, NtsText::full(radiogram(), NtsText::Medium::Paper), copies);
    if (!printed) {
        QMessageBox::warning(this, kTitle, printed.errorMessage());
    }
}

void TrafficEntryWindow::saveMessage() {
    const Radiogram shown = radiogram();
    NtsFileSaving::Request request;
    request.proposedPath =
        QDir(AppFolders::applicationFolder())
            .filePath(NtsFileName::forEntry(shown.precedence, shown.originMessageNumber));
    request.defaultSuffix = QStringLiteral("txt");
    request.lines = NtsText::full(shown, NtsText::Medium::File);
    (void)NtsFileSaving::save(this, request);
}
