#include "NetCommandRow.h"

#include "EntryRow.h"
#include "NetSessionCommands.h"
#include "TypeAhead.h"
#include "shell/SharedState.h"
#include "shell/windows/WindowKinds.h"
#include "shell/windows/WindowRegistry.h"

#include <QHBoxLayout>
#include <QPushButton>

NetCommandRow::NetCommandRow(EntryRow& entryRow, NetSessionCommands& commands, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto button = [this, layout](const char* name, const QString& caption,
                                       const QString& toolTip) {
        auto* made = new QPushButton(caption, this);
        made->setObjectName(QString::fromLatin1(name));
        made->setToolTip(toolTip);
        layout->addWidget(made);
        return made;
    };
    entryRow.placeButtonsIn(layout);
    m_addRecord = entryRow.addRecordButton();
    QPushButton* traffic =
        button("Command7", QStringLiteral("+&Traffic"),
               QStringLiteral("Enter traffic from a station in the current net."));
    connect(traffic, &QPushButton::clicked, this, [this] {
        SharedState::instance().TrafficEntryMode = QStringLiteral("1");
        TypeAhead::follow(window(), WindowRegistry::instance().show(WindowKinds::trafficEntry));
    });
    layout->addStretch(1);
    m_startNet =
        // Its letter is S: T belongs to +Traffic.
        button("Command5", QStringLiteral("&Start Net"),
               QStringLiteral("Enables Net Logging & enters current time as the Start Net time."));
    connect(m_startNet, &QPushButton::clicked, &commands, &NetSessionCommands::startNet);
    m_endNet = button(
        "Command6", QStringLiteral("&End Net"),
        QStringLiteral("Closes net for logging and enters the End time for the current net."));
    connect(m_endNet, &QPushButton::clicked, &commands, &NetSessionCommands::endNet);
    m_lockNet = button("Command8", QStringLiteral("&Lock Net"),
                       QStringLiteral("Lock Net to prevent further writing. Can unlocked from "
                                      "the \"Current Net\" menu"));
    connect(m_lockNet, &QPushButton::clicked, &commands, &NetSessionCommands::lockNet);
    m_closeNet =
        button("Command2", QStringLiteral("&Close Net"),
               QStringLiteral("Closes the current net and return to the beginning screen."));
    connect(m_closeNet, &QPushButton::clicked, this, [this] { window()->close(); });
}

void NetCommandRow::follow(const NetSession::Controls& controls, NetSession::State state) {
    m_startNet->setEnabled(controls.startNet);
    m_addRecord->setEnabled(controls.addRecord);
    m_endNet->setEnabled(controls.endNet);
    m_closeNet->setEnabled(controls.closeButton);
    m_lockNet->setText(state == NetSession::State::Locked ? QStringLiteral("Locked!")
                                                          : QStringLiteral("&Lock Net"));
}

bool NetCommandRow::closeAllowed() const {
    return m_closeNet->isEnabled();
}
