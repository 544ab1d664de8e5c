#include "PskNetCommandsWindow.h"

#include "PskNetSendButton.h"
#include "psk31/terminal/PskNetControl.h"

#include <QGridLayout>
#include <QInputDialog>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

PskNetCommandsWindow::PskNetCommandsWindow(PskNetControl& control, QWidget* parent)
    : QWidget(parent), control(control) {
    setObjectName(QStringLiteral("netcommands"));
    setWindowTitle(QStringLiteral("Net Commands"));

    QPushButton* activate =
        addButton("Command1", QStringLiteral("Acti&vate Net"), QStringLiteral("Start a new net."));
    QPushButton* close = addButton("Command2", QStringLiteral("&Close Net"),
                                   QStringLiteral("Close down current net."));
    QPushButton* callAgain = addButton("Command3", QStringLiteral("Call A&gain"),
                                       QStringLiteral("Call for Checkins to net."));
    QPushButton* abortButton = addButton("Command4", QStringLiteral("&Abort"),
                                         QStringLiteral("Abort any transmissions in progress."));
    QPushButton* allCheckIns = addButton("Command5", QStringLiteral("Al&l Checkin"),
                                         QStringLiteral("All stations Check into net."));
    QPushButton* newCheckIns = addButton("Command6", QStringLiteral("&New checkins"),
                                         QStringLiteral("Any new check ins to net?"));
    QPushButton* anyTraffic = addButton("Command7", QStringLiteral("Any &Traffic"),
                                        QStringLiteral("Any traffic for net?"));
    QPushButton* sendCheckIns =
        addButton("Command8", QStringLiteral("&Send Checkins"),
                  QStringLiteral("Send Checkin List to other net members."));
    QPushButton* testOpen = addButton("Command9", QStringLiteral("Test/open"), QString());
    abortable = {activate,    close,       callAgain,  abortButton,
                 allCheckIns, newCheckIns, anyTraffic, sendCheckIns};

    auto* grid = new QGridLayout(this);
    const QList<QPushButton*> order = {activate,    allCheckIns,  close,
                                       newCheckIns, callAgain,    anyTraffic,
                                       abortButton, sendCheckIns, testOpen};
    for (int index = 0; index < order.size(); ++index) {
        grid->addWidget(order[index], index / 2, index % 2);
    }

    sendOnClick(activate, control, PskNetCommand::ActivateNet);
    sendOnClick(close, control, PskNetCommand::CloseNet);
    sendOnClick(callAgain, control, PskNetCommand::CallAgain);
    sendOnClick(allCheckIns, control, PskNetCommand::AllCheckIns);
    sendOnClick(newCheckIns, control, PskNetCommand::NewCheckIns);
    sendOnClick(anyTraffic, control, PskNetCommand::AnyTraffic);
    sendOnClick(sendCheckIns, control, PskNetCommand::SendCheckIns);
    sendOnClick(testOpen, control, PskNetCommand::TestOpen);
    connect(abortButton, &QPushButton::clicked, this, &PskNetCommandsWindow::abort);

    offerScriptEdit(activate, "menu_edit_open", PskNetScript::NetCall);
    offerScriptEdit(close, "menu_edit_close", PskNetScript::Close);
    offerScriptEdit(callAgain, "menu_edit", PskNetScript::CallAgain);
    offerScriptEdit(allCheckIns, "menu_edit_all", PskNetScript::AllCheckIns);
    offerScriptEdit(newCheckIns, "menu_edit_new", PskNetScript::NewCheckIns);
    offerScriptEdit(anyTraffic, "menu_edit_any", PskNetScript::AnyTraffic);
}

QPushButton* PskNetCommandsWindow::addButton(const char* name, const QString& caption,
                                             const QString& toolTip) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(toolTip);
    button->setAutoDefault(false);
    return button;
}

void PskNetCommandsWindow::offerScriptEdit(QPushButton* button, const char* menuName,
                                           PskNetScript script) {
    // The pop-up's own caption, "edit open" for "menu_edit_open", shows nowhere but in tools.
    const QString caption =
        QString::fromLatin1(menuName).mid(5).replace(QLatin1Char('_'), QLatin1Char(' '));
    auto* menu = new QMenu(caption, this);
    menu->setObjectName(QLatin1String(menuName));
    QAction* edit = menu->addAction(QStringLiteral("Edit Text"));
    edit->setObjectName(QLatin1String(menuName) + QStringLiteral("_text"));
    connect(edit, &QAction::triggered, this, [this, script] { editScript(script); });
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(button, &QWidget::customContextMenuRequested, menu,
            [menu, button](const QPoint& point) { menu->popup(button->mapToGlobal(point)); });
}

void PskNetCommandsWindow::editScript(PskNetScript script) {
    struct Question {
        QString title;
        QString prompt;
    };
    static const QMap<PskNetScript, Question> questions = {
        {PskNetScript::NetCall, {"Edit Net Call Script", "Enter text used to call net"}},
        {PskNetScript::Close, {"Edit Net Close Script", "Enter text used to close net"}},
        {PskNetScript::CallAgain, {"Edit Net Call Script", "Enter text used to call net"}},
        {PskNetScript::AllCheckIns,
         {"Edit All Check in Script", "Enter text used to call for all check-ins"}},
        {PskNetScript::NewCheckIns,
         {"Edit New Check in Script", "Enter text used to call for new check-ins"}},
        {PskNetScript::AnyTraffic,
         {"Edit Any Traffic Script", "Enter text used to Call for Any traffic"}},
    };
    const Question question = questions.value(script);
    // Owned by the window, which may close while the box waits for an answer.
    const QPointer<QInputDialog> box = new QInputDialog(this);
    box->setWindowTitle(question.title);
    box->setLabelText(question.prompt);
    box->setTextValue(control.script(script));
    const bool answered = box->exec() == QDialog::Accepted;
    if (!box) {
        return;
    }
    const QString answer = answered ? box->textValue() : QString();
    delete box.data();
    const Result<> saved = control.editScript(script, answer);
    if (!saved.ok()) {
        QMessageBox::warning(this, question.title, saved.errorMessage());
    }
}

void PskNetCommandsWindow::abort() {
    control.abort();
    for (QPushButton* button : abortable) {
        button->setEnabled(true);
    }
}
