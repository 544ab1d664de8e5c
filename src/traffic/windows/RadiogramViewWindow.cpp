#include "RadiogramViewWindow.h"

#include "DropQuestion.h"
#include "NtsFileSaving.h"
#include "RadiogramForm.h"
#include "RadiogramPrinter.h"
#include "TypingGuard.h"
#include "shell/AppFolders.h"
#include "shell/SharedState.h"
#include "shell/windows/HelpWindow.h"
#include "shell/windows/WindowRegistry.h"
#include "traffic/NtsFileName.h"
#include "traffic/NtsText.h"
#include "traffic/TrafficChanges.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QVBoxLayout>

RadiogramViewWindow::RadiogramViewWindow(Texts texts, QWidget* parent)
    : QWidget(parent), m_texts(std::move(texts)) {
    setObjectName(QLatin1String(m_texts.objectName));
    setWindowTitle(m_texts.caption);
    m_form = new RadiogramForm(RadiogramForm::Aids::View, "Text1", this, this);
    m_form->setRadiogramBoxesEnabled(false);
    buildPassingControls();
    m_body = new QVBoxLayout(this);
    m_passing->setMinimumWidth(420);
    m_passing->setMaximumWidth(560);
    m_body->addWidget(m_passing, 0, Qt::AlignLeft);
    m_body->addWidget(m_form, 1);
    buildMenus();
    if (Result<> opened = m_store.open(RadiogramStore::defaultPath()); !opened) {
        showProblem(opened.errorMessage());
    }
}

void RadiogramViewWindow::buildPassingControls() {
    m_passing = new QWidget(this);
    m_passedTo = new QLineEdit(m_passing);
    m_passedTo->setObjectName(QStringLiteral("callsigna"));
    m_passedTo->setMaxLength(30);
    m_passedDate = new QLineEdit(m_passing);
    m_passedDate->setObjectName(QStringLiteral("Text5"));
    m_passedDate->setMaxLength(12);
    m_passedTime = new QLineEdit(m_passing);
    m_passedTime->setObjectName(QStringLiteral("Text6"));
    m_passedTime->setMaxLength(15);
    m_passedVia = new QComboBox(m_passing);
    m_passedVia->setObjectName(QStringLiteral("Combo1"));
    m_passedVia->setEditable(true);
    m_passedVia->addItems(m_texts.passedViaChoices);
    m_passedVia->setCurrentIndex(-1);
    m_sent = new QCheckBox(QStringLiteral("Sent"), m_passing);
    m_sent->setObjectName(QStringLiteral("Check1"));
    m_sent->setEnabled(false);
    for (QWidget* box : {static_cast<QWidget*>(m_passedTo), static_cast<QWidget*>(m_passedDate),
                         static_cast<QWidget*>(m_passedTime)}) {
        box->installEventFilter(this);
    }
    auto* form = new QFormLayout(m_passing);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(QStringLiteral("Passed to:"), m_passedTo);
    form->addRow(QStringLiteral("Passed Date:"), m_passedDate);
    form->addRow(QStringLiteral("Passed Time:"), m_passedTime);
    form->addRow(QStringLiteral("Passed Via:"), m_passedVia);
    form->addRow(QString(), m_sent);
}

void RadiogramViewWindow::buildMenus() {
    auto* menuBar = new QMenuBar(this);
    m_fileMenu = menuBar->addMenu(QStringLiteral("&File"));
    m_fileMenu->setObjectName(QStringLiteral("filemenu"));
    m_deleteAction = m_fileMenu->addAction(QStringLiteral("&Delete Message"), this,
                                           &RadiogramViewWindow::deleteMessage);
    m_deleteAction->setObjectName(QStringLiteral("deletemessagemenu"));
    QAction* print = m_fileMenu->addAction(QStringLiteral("&Print"), this, [this] {
        RadiogramPrinter::printWithDialog(this,
                                          NtsText::full(shownRadiogram(), NtsText::Medium::Paper));
    });
    print->setObjectName(QStringLiteral("printmenu"));
    QAction* save = m_fileMenu->addAction(QStringLiteral("&Save Message"), this,
                                          &RadiogramViewWindow::saveMessage);
    save->setObjectName(QStringLiteral("savemessagemenu"));
    QMenu* help = menuBar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("helpmenu"));
    QAction* helpItem = help->addAction(QStringLiteral("&Help"), this,
                                        [] { HelpWindow::showPage(QStringLiteral("index")); });
    helpItem->setObjectName(QStringLiteral("helphelpmenu"));
    m_body->setMenuBar(menuBar);
}

bool RadiogramViewWindow::locate(qint32 messageId) {
    m_messageId = messageId;
    const Result<Radiogram> found =
        m_store.isOpen() ? m_store.find(messageId)
                         : Result<Radiogram>(Failure(
                               QStringLiteral("The traffic database could not be opened.")));
    m_showsRadiogram = found.ok();
    if (!found) {
        m_form->clear();
        setActionsEnabled(false);
        // Told once the window is up, so the caller that opens it is not held.
        QTimer::singleShot(0, this,
                           [this, problem = found.errorMessage()] { showProblem(problem); });
        return false;
    }
    const Radiogram& radiogram = found.value();
    m_form->showRadiogram(radiogram);
    m_passedTo->setText(radiogram.sentTo);
    m_passedDate->setText(radiogram.sentDate);
    m_passedTime->setText(radiogram.sentTime);
    m_passedVia->setCurrentText(radiogram.sentVia);
    m_sent->setChecked(radiogram.sent);
    setActionsEnabled(true);
    return true;
}

Radiogram RadiogramViewWindow::shownRadiogram() const {
    Radiogram radiogram = m_form->radiogram();
    radiogram.messageId = m_messageId;
    radiogram.sent = m_sent->isChecked();
    radiogram.sentTo = m_passedTo->text();
    radiogram.sentDate = m_passedDate->text();
    radiogram.sentTime = m_passedTime->text();
    radiogram.sentVia = m_passedVia->currentText();
    return radiogram;
}

void RadiogramViewWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_opened) {
        m_opened = true;
        TypingGuard::install(this);
        if (m_openingFocus != nullptr) {
            m_openingFocus->setFocus(Qt::OtherFocusReason);
        }
    }
}

void RadiogramViewWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (hasUnstoredTyping() &&
        !mayDropTyping(this, QStringLiteral("Close the window without storing what you typed?"))) {
        return;
    }
    close();
}

void RadiogramViewWindow::setActionsEnabled(bool enabled) {
    m_deleteAction->setEnabled(enabled);
}

void RadiogramViewWindow::showList() {
    WindowRegistry::instance().show(m_texts.listKind);
}

void RadiogramViewWindow::showProblem(const QString& text) {
    QMessageBox::warning(this, m_texts.caption, text);
}

void RadiogramViewWindow::deleteMessage() {
    QMessageBox question(QMessageBox::Critical, QStringLiteral("Delete Record?"),
                         m_texts.deleteQuestion, QMessageBox::Yes | QMessageBox::No, this);
    question.setDefaultButton(QMessageBox::No);
    if (question.exec() != QMessageBox::Yes) {
        return;
    }
    if (const Result<> removed = m_store.remove(m_messageId); !removed) {
        showProblem(QStringLiteral("The radiogram was not deleted: ") + removed.errorMessage());
        return;
    }
    m_showsRadiogram = false; // nothing shown is left to store on closing
    m_form->clear();
    TrafficChanges::instance().recountAndAnnounce(m_store);
    showList();
    close();
}

void RadiogramViewWindow::saveMessage() {
    NtsFileSaving::Request request;
    request.proposedPath = QDir(AppFolders::applicationFolder())
                               .filePath(NtsFileName::forView(m_form->messageNumber->text()));
    request.defaultSuffix = QStringLiteral("nts");
    request.lines = savedLines();
    request.deliveryLines = NtsText::deliveryFile(shownRadiogram());
    NtsFileSaving::save(this, request);
}
