#include "RemoteSettingsDialog.h"

#include "remote/SenderFilter.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QSpinBox* numberBox(const char* name, int minimum, int maximum, int value,
                    const QString& suffix = {}) {
    auto* box = new QSpinBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(minimum, maximum);
    box->setValue(value);
    box->setSuffix(suffix);
    return box;
}

template <typename Control> Control* named(Control* control, const char* name) {
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

} // namespace

RemoteSettingsDialog::RemoteSettingsDialog(const RemoteSettings& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings) {
    setObjectName(QStringLiteral("frmRemoteSettings"));
    setWindowTitle(QStringLiteral("Remote Check-In Settings"));

    m_listenPort = numberBox("txtListenPort", 1, 65535, settings.listenPort);
    m_replyPort = numberBox("txtReplyPort", 1, 65535, settings.replyPort);

    const QString acceptFrom = settings.acceptFrom.trimmed();
    m_local =
        named(new QRadioButton(QStringLiteral("&Local networks of this computer")), "optLocal");
    m_any = named(new QRadioButton(QStringLiteral("&Any sender")), "optAny");
    m_list = named(new QRadioButton(QStringLiteral("&Only these networks:")), "optList");
    m_networks = named(new QLineEdit, "txtNetworks");
    m_networks->setPlaceholderText(QStringLiteral("192.168.1.0/24, 10.0.0.0/8"));
    if (acceptFrom.isEmpty() ||
        acceptFrom.compare(QLatin1String("local"), Qt::CaseInsensitive) == 0) {
        m_local->setChecked(true);
    } else if (acceptFrom.compare(QLatin1String("any"), Qt::CaseInsensitive) == 0) {
        m_any->setChecked(true);
    } else {
        m_list->setChecked(true);
        m_networks->setText(acceptFrom);
    }
    m_networks->setEnabled(m_list->isChecked());
    connect(m_list, &QRadioButton::toggled, m_networks, &QLineEdit::setEnabled);

    m_shareContacts =
        named(new QCheckBox(QStringLiteral("&Share e-mail addresses and phone numbers in replies")),
              "chkShareContacts");
    m_shareContacts->setChecked(settings.shareContactFields);
    m_duplicateWindow = numberBox("txtDuplicateWindow", 0, 24 * 3600,
                                  settings.duplicateWindowSeconds, QStringLiteral(" s"));
    m_duplicateWindow->setSpecialValueText(QStringLiteral("off"));
    m_rateLimit = numberBox("txtRateLimit", 0, 1000000, settings.rateLimitPerMinute,
                            QStringLiteral(" a minute"));
    m_rateLimit->setSpecialValueText(QStringLiteral("no limit"));
    m_addUnknown = named(
        new QCheckBox(QStringLiteral("Add &unknown stations to the master call-sign database")),
        "chkAddUnknown");
    m_addUnknown->setChecked(settings.addUnknownToMaster);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Listen on UDP &port:"), m_listenPort);
    form->addRow(QStringLiteral("Send &replies to UDP port:"), m_replyPort);
    form->addRow(QStringLiteral("Accept check-ins from:"), m_local);
    form->addRow(QString(), m_any);
    form->addRow(m_list, m_networks);
    form->addRow(QString(), m_shareContacts);
    form->addRow(QStringLiteral("&Duplicate window (same call, same sender):"), m_duplicateWindow);
    form->addRow(QStringLiteral("Ra&te limit per sender:"), m_rateLimit);
    form->addRow(QString(), m_addUnknown);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

RemoteSettings RemoteSettingsDialog::settings() const {
    RemoteSettings settings = m_settings;
    settings.listenPort = static_cast<quint16>(m_listenPort->value());
    settings.replyPort = static_cast<quint16>(m_replyPort->value());
    settings.acceptFrom = m_local->isChecked() ? QStringLiteral("local")
                          : m_any->isChecked() ? QStringLiteral("any")
                                               : m_networks->text().trimmed();
    settings.shareContactFields = m_shareContacts->isChecked();
    settings.duplicateWindowSeconds = m_duplicateWindow->value();
    settings.rateLimitPerMinute = m_rateLimit->value();
    settings.addUnknownToMaster = m_addUnknown->isChecked();
    return settings;
}

void RemoteSettingsDialog::accept() {
    if (m_list->isChecked()) {
        const QString networks = m_networks->text().trimmed();
        const Result<SenderFilter> filter = SenderFilter::fromSetting(networks);
        if (networks.isEmpty() || !filter.ok()) {
            QMessageBox::warning(this, windowTitle(),
                                 networks.isEmpty()
                                     ? QStringLiteral("Type the networks to accept check-ins "
                                                      "from, such as 192.168.1.0/24.")
                                     : filter.errorMessage());
            m_networks->setFocus();
            return;
        }
    }
    QDialog::accept();
}
