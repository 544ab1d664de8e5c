#include "TrafficViewWindow.h"

#include "NtsFileSaving.h"
#include "RadiogramForm.h"
#include "shell/AppFolders.h"
#include "shell/SharedState.h"
#include "shell/windows/FocusReasons.h"
#include "shell/windows/UpperCaseInput.h"
#include "shell/windows/WindowKinds.h"
#include "shell/windows/WindowRegistry.h"
#include "traffic/FieldAids.h"
#include "traffic/NtsText.h"
#include "traffic/TrafficCallsigns.h"
#include "traffic/TrafficChanges.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

TrafficViewWindow::TrafficViewWindow(QWidget* parent)
    : RadiogramViewWindow(
          {"trafficformview",
           QStringLiteral("Traffic View/Forward"),
           {QStringLiteral("Voice Net"), QStringLiteral("CW Net"), QStringLiteral("HF Digital"),
            QStringLiteral("Packet"), QStringLiteral("Telephone"), QStringLiteral("Internet"),
            QStringLiteral("Returned Undeliverable"), QStringLiteral("In Person")},
           QStringLiteral("Are you sure you want to delete this record?  This permanently "
                          "removes it from the database!"),
           WindowKinds::unsentTrafficList},
          parent) {
    m_master = TrafficCallsigns::masterStore();
    buildControls();
    locate(SharedState::instance().SelectedMessageId);
}

void TrafficViewWindow::buildControls() {
    m_callsignList = RadiogramForm::pickList(this, "list1", QString(), this, &m_callsignModel);
    QStringListModel* precedenceModel = nullptr;
    m_precedenceList = RadiogramForm::pickList(this, "List2", QString(), this, &precedenceModel);
    precedenceModel->setStringList(FieldAids::precedences());
    connect(m_callsignList, &QListView::clicked, this, &TrafficViewWindow::takeCallsign);
    connect(m_precedenceList, &QListView::clicked, this, &TrafficViewWindow::takePrecedence);
    connect(m_passedTo, &QLineEdit::textChanged, this, &TrafficViewWindow::passedToChanged);
    keepUpperCase(m_form->stationSending);
    keepUpperCase(m_form->originStation);
    connect(m_form->originPlace, &QLineEdit::textEdited, this, [this](const QString& typed) {
        m_form->originPlace->setText(FieldAids::normalisedPlace(typed));
        m_form->originPlace->setCursorPosition(
            static_cast<int>(m_form->originPlace->text().size()));
    });

    auto button = [this](const QString& caption, const char* name) {
        auto* made = new QPushButton(caption, this);
        made->setObjectName(QLatin1String(name));
        return made;
    };
    m_manualSend = button(QStringLiteral("&Manual Send"), "Command1");
    m_cancel = button(QStringLiteral("&Cancel"), "Command2");
    m_update = button(QStringLiteral("&Update Message"), "Command3");
    m_edit = button(QStringLiteral("&Edit Message"), "Command4");
    m_update->setEnabled(false);
    connect(m_manualSend, &QPushButton::clicked, this, &TrafficViewWindow::manualSend);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(m_update, &QPushButton::clicked, this, &TrafficViewWindow::updateMessage);
    connect(m_edit, &QPushButton::clicked, this, &TrafficViewWindow::editMessage);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* each : {m_manualSend, m_edit, m_update, m_cancel}) {
        buttons->addWidget(each);
    }
    bodyLayout()->addLayout(buttons);

    // The pick lists share one column beside the fields; only the list in use shows.
    auto* pickColumn = new QWidget(this);
    pickColumn->setFixedWidth(150);
    auto* picks = new QVBoxLayout(pickColumn);
    picks->setContentsMargins(0, 0, 0, 0);
    for (QListView* list : {m_callsignList, m_precedenceList}) {
        list->setParent(pickColumn);
        list->hide();
        picks->addWidget(list);
    }
    auto* outer = new QHBoxLayout;
    bodyLayout()->removeWidget(m_form);
    outer->addWidget(m_form, 1);
    outer->addWidget(pickColumn);
    bodyLayout()->insertLayout(1, outer, 1);

    QList<QWidget*> order = {m_passedTo, m_passedDate, m_passedTime, m_passedVia};
    order << m_form->radiogramBoxes();
    order << QList<QWidget*>{m_manualSend, m_edit, m_update, m_cancel};
    for (qsizetype index = 1; index < order.size(); ++index) {
        QWidget::setTabOrder(order.at(index - 1), order.at(index));
    }
    m_openingFocus = m_passedTo;
    resize(760, 720);
}

void TrafficViewWindow::setActionsEnabled(bool enabled) {
    RadiogramViewWindow::setActionsEnabled(enabled);
    m_manualSend->setEnabled(enabled);
    m_edit->setEnabled(enabled);
    m_update->setEnabled(false);
}

bool TrafficViewWindow::hasUnstoredTyping() const {
    if (!showsRadiogram()) {
        return false;
    }
    for (const QLineEdit* box : {m_passedTo, m_passedDate, m_passedTime}) {
        if (box->isModified()) {
            return true;
        }
    }
    // Edited fields wait for Update Message.
    return m_update->isEnabled();
}

QStringList TrafficViewWindow::savedLines() const {
    return NtsText::full(shownRadiogram(), NtsText::Medium::File);
}

bool TrafficViewWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched == m_precedenceList) {
        return precedenceListKey(static_cast<QKeyEvent*>(event)->key());
    }
    if (event->type() != QEvent::FocusIn ||
        isWindowSwitch(static_cast<QFocusEvent*>(event)->reason())) {
        return false;
    }
    if (watched == m_passedDate) {
        m_callsignList->hide();
        RadiogramForm::offerIfEmpty(
            m_passedDate, FieldAids::receivedDate(SharedState::instance().clock().localNow()));
    } else if (watched == m_passedTime) {
        RadiogramForm::offerIfEmpty(m_passedTime,
                                    FieldAids::passedTime(SharedState::instance().readUtcNow()));
    } else if (watched == m_form->precedence) {
        openPrecedenceList();
        return true;
    }
    return false;
}

void TrafficViewWindow::openPrecedenceList() {
    // The list opens on the precedence stored; entering the field changes nothing.
    const qsizetype stored = FieldAids::precedences().indexOf(m_form->precedence->text());
    m_precedenceList->setCurrentIndex(
        stored >= 0 ? m_precedenceList->model()->index(static_cast<int>(stored), 0)
                    : QModelIndex());
    m_precedenceList->show();
    m_precedenceList->setFocus(Qt::OtherFocusReason);
}

bool TrafficViewWindow::precedenceListKey(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Tab:
        takePrecedence();
        return true;
    case Qt::Key_Backtab:
        m_precedenceList->hide();
        m_form->messageNumber->setFocus(Qt::BacktabFocusReason);
        return true;
    case Qt::Key_Escape: // the field keeps what it holds
        m_precedenceList->hide();
        m_form->handling->setFocus(Qt::TabFocusReason);
        return true;
    default:
        return false;
    }
}

void TrafficViewWindow::passedToChanged() {
    const QString text = m_passedTo->text();
    if (text != text.toUpper()) {
        m_passedTo->setText(text.toUpper());
        return;
    }
    m_passedTo->setCursorPosition(static_cast<int>(text.size()));
    if (text.isEmpty()) {
        m_callsignList->hide();
        return;
    }
    QStringList matches = TrafficCallsigns::masterMatching(m_master.get(), text);
    matches.sort(Qt::CaseInsensitive);
    m_callsignModel->setStringList(matches);
    m_callsignList->show();
}

void TrafficViewWindow::takeCallsign() {
    m_passedTo->setText(m_callsignList->currentIndex().data().toString());
    m_passedDate->setFocus(Qt::TabFocusReason);
}

void TrafficViewWindow::takePrecedence() {
    if (m_precedenceList->currentIndex().isValid()) {
        m_form->precedence->setText(m_precedenceList->currentIndex().data().toString());
    }
    m_form->handling->setFocus(Qt::TabFocusReason);
    m_precedenceList->hide();
}

void TrafficViewWindow::writePacketSendFile() {
    NtsFileSaving::Request request;
    request.proposedPath = AppFolders::applicationFolder();
    request.defaultSuffix = QStringLiteral("nts");
    request.lines = NtsText::packetSend(shownRadiogram());
    if (!NtsFileSaving::save(this, request).isEmpty()) {
        // The terminal sends the file over its port.
        WindowRegistry::instance().show(WindowKinds::tncTerminal);
    }
}

void TrafficViewWindow::manualSend() {
    if (m_passedTo->text().trimmed().isEmpty()) {
        QMessageBox question(QMessageBox::Question, windowTitle(),
                             QStringLiteral("Nothing is in \"Passed to:\". Mark the radiogram "
                                            "sent all the same?"),
                             QMessageBox::Yes | QMessageBox::No, this);
        question.setDefaultButton(QMessageBox::No);
        if (question.exec() != QMessageBox::Yes) {
            m_passedTo->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    m_sent->setChecked(true);
    if (m_passedVia->currentText().toLower() == QLatin1String("packet")) {
        writePacketSendFile();
    }
    if (const Result<> stored = m_store.change(shownRadiogram()); !stored) {
        m_sent->setChecked(false);
        showProblem(QStringLiteral("The radiogram was not marked sent: ") + stored.errorMessage());
        return;
    }
    TrafficChanges::instance().recountAndAnnounce(m_store);
    showList();
    close();
}

void TrafficViewWindow::editMessage() {
    m_form->setRadiogramBoxesEnabled(true);
    m_form->stationSending->setFocus(Qt::TabFocusReason);
    m_edit->setEnabled(false);
    m_update->setEnabled(true);
}

void TrafficViewWindow::updateMessage() {
    if (const Result<> stored = m_store.change(shownRadiogram()); !stored) {
        showProblem(QStringLiteral("The radiogram was not stored: ") + stored.errorMessage());
        return;
    }
    m_edit->setEnabled(true);
    m_update->setEnabled(false);
    TrafficChanges::instance().recountAndAnnounce(m_store);
}
