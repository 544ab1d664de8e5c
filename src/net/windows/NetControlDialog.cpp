#include "NetControlDialog.h"

#include "NetProblemMessage.h"
#include "net/NetStore.h"
#include "net/NetTimeText.h"
#include "shell/SharedState.h"
#include "shell/windows/Launcher.h"
#include "shell/windows/NamedLabel.h"
#include "shell/windows/UpperCaseInput.h"
#include "shell/windows/WindowKinds.h"
#include "shell/windows/WindowRegistry.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

NetControlDialog::NetControlDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ncs"));
    setWindowTitle(QStringLiteral("NCS"));

    m_callsign = new QLineEdit(this);
    m_callsign->setObjectName(QStringLiteral("Text1"));
    keepUpperCase(m_callsign);
    m_frequency = new QLineEdit(this);
    m_frequency->setObjectName(QStringLiteral("frequency"));
    auto* netTypes = new QListWidget(this);
    netTypes->setObjectName(QStringLiteral("list1"));
    netTypes->addItems({QStringLiteral("ARES Net"), QStringLiteral("NTS Net"),
                        QStringLiteral("Training Net"), QStringLiteral("Red Coss Net"),
                        QStringLiteral("PSK Net!")});
    netTypes->setMaximumHeight(netTypes->sizeHintForRow(0) * 5 + 2 * netTypes->frameWidth());

    auto* timeFormat = new QGroupBox(QStringLiteral("Time Format:"), this);
    timeFormat->setObjectName(QStringLiteral("Frame1"));
    m_utc = new QRadioButton(QStringLiteral("UTC"), timeFormat);
    m_utc->setObjectName(QStringLiteral("Option2"));
    m_local = new QRadioButton(QStringLiteral("Local"), timeFormat);
    m_local->setObjectName(QStringLiteral("Option1"));
    m_local->setChecked(true);
    auto* timeLayout = new QHBoxLayout(timeFormat);
    timeLayout->addWidget(m_utc);
    timeLayout->addWidget(m_local);

    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &NetControlDialog::confirm);

    auto* form = new QFormLayout;
    form->addRow(namedLabel("Label1", QStringLiteral("NCS for this Net:"), this), m_callsign);
    form->addRow(namedLabel("Label3", QStringLiteral("Frequency:"), this), m_frequency);
    form->addRow(namedLabel("Label2", QStringLiteral("Type of Net:"), this), netTypes);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(timeFormat);
    layout->addWidget(ok, 0, Qt::AlignRight);

    m_callsign->setText(SharedState::instance().Settings.callsign.trimmed());
    m_callsign->selectAll();
}

bool NetControlDialog::confirm() {
    SharedState& shared = SharedState::instance();
    bool useUtc = shared.useUtc();
    if (m_local->isChecked()) {
        useUtc = false;
    } else if (m_utc->isChecked()) {
        useUtc = true;
    }
    NetControlRecord netControl;
    netControl.callsign = m_callsign->text().toUpper();
    const QDateTime utc = useUtc ? shared.readUtcNow() : QDateTime();
    netControl.time = NetTimeText::netTime(useUtc, utc, shared.clock().localNow());
    const QString frequency = m_frequency->text();
    Result<std::shared_ptr<NetStore>> net = NetStore::ofOpenNet();
    Result<> written = net.ok() ? net.value()->checkWritable() : Result<>(*net.failure());
    if (written) {
        written = net.value()->setUsesUtc(useUtc);
    }
    if (written) {
        written = net.value()->writeFirstNetControl(netControl);
    }
    if (written) {
        written = net.value()->setFrequency(frequency);
    }
    if (!written) {
        showNetProblem(this,
                       tr("The net settings cannot be saved. %1").arg(written.errorMessage()));
        return false;
    }
    shared.setUseUtc(useUtc);
    shared.CurrentNcs = netControl;
    shared.NetFrequency = frequency.left(20);
    m_confirmed = WindowRegistry::instance().show(WindowKinds::net) != nullptr;
    close();
    return true;
}

void NetControlDialog::reject() {
    close();
}

void NetControlDialog::closeEvent(QCloseEvent* event) {
    // Without a net window to go to, the operator returns to the launcher.
    if (!m_confirmed) {
        Launcher::showAgain();
    }
    event->accept();
}
