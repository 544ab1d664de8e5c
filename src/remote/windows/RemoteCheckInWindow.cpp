#include "RemoteCheckInWindow.h"

#include "callsigns/MasterCallsignStore.h"
#include "callsigns/MasterTable.h"
#include "net/windows/NetWindow.h"
#include "remote/MasterQueryReply.h"
#include "remote/ShelterRecord.h"
#include "shell/SharedState.h"
#include "shell/windows/WindowKinds.h"
#include "shell/windows/WindowRegistry.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QVBoxLayout>
#include <iterator>

namespace {

// Control name, field name, caption.
struct Binding {
    const char* control;
    const char* field;
    const char* caption;
};

// The master record's controls are named like its fields.
const Binding stationTexts[] = {
    {"callsign", "callsign", "Callsign:"},
    {"fname", "fname", "Name:"},
    {"location", "location", "Location:"},
    {"vhf", "vhf", "VHF:"},
    {"uhf", "uhf", "UHF:"},
    {"hf", "hf", "HF:"},
    {"sixmeters", "sixmeters", "6 m:"},
    {"twotwenty", "twotwenty", "220:"},
    {"sixtymeters", "sixtymeters", "60 m:"},
    {"aprs", "aprs", "APRS:"},
    {"packet", "packet", "Packet:"},
    {"psk31", "psk31", "PSK31:"},
    {"internet", "internet", "Internet:"},
    {"emailaddress", "emailaddress", "E-mail:"},
    {"landline", "landline", "Land line:"},
    {"landlinenumber", "landlinenumber", "Land line number:"},
    {"cellphone", "cellphone", "Cell phone:"},
    {"cellphonenumber", "cellphonenumber", "Cell phone number:"},
    {"pager", "pager", "Pager:"},
    {"pagernumber", "pagernumber", "Pager number:"},
    {"portable", "portable", "Portable:"},
    {"mobile", "mobile", "Mobile:"},
    {"base", "base", "Base:"},
};

const Binding shelterTexts[] = {
    {"shelter_tactical", "tactical", "Tactical:"},
    {"shelter_location", "location", "Location:"},
    {"shelter_address1", "address1", "Address:"},
    {"shelter_address2", "address2", ""},
    {"shelter_city", "city", "City:"},
    {"shelter_state", "state", "State:"},
    {"shelter_zip", "zip", "Zip:"},
    {"shelter_phonenumber", "phonenumber", "Phone:"},
    {"shelter_emailaddress", "emailaddress", "E-mail:"},
    {"shelter_ipaddress", "ipaddress", "IP address:"},
    {"shelter_showers", "showers", "Showers:"},
    {"shelter_food", "food", "Food:"},
    {"shelter_beds", "beds", "Beds:"},
    {"shelter_bednumbers", "bednumbers", "Bed numbers:"},
    {"shelter_lat", "lat", "Latitude:"},
    {"shelter_lon", "lon", "Longitude:"},
    {"shelter_height", "height", "Height:"},
};

const Binding shelterFlags[] = {
    {"shelter_phone", "phone", "Phone"},
    {"shelter_internet", "internet", "Internet"},
    {"shelter_emergencypower", "emergencypower", "Emergency power"},
    {"shelter_vhf", "vhf", "VHF"},
    {"shelter_uhf", "uhf", "UHF"},
    {"shelter_hf", "hf", "HF"},
    {"shelter_sixmeters", "sixmeters", "6 m"},
    {"shelter_twotwent", "twotwent", "220"},
    {"shelter_sixtymeters", "sixtymeters", "60 m"},
    {"shelter_psk31", "psk31", "PSK31"},
    {"shelter_packet", "packet", "Packet"},
};

QLineEdit* readOnlyBox(const QString& name) {
    auto* box = new QLineEdit;
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::ClickFocus);
    return box;
}

// Caption and box at place index of a grid filled column pair by column pair.
void addToColumns(QGridLayout* grid, int index, int rowsPerColumn, const QString& caption,
                  QWidget* box) {
    const int row = index % rowsPerColumn;
    const int column = index / rowsPerColumn * 2;
    grid->addWidget(new QLabel(caption), row, column);
    grid->addWidget(box, row, column + 1);
}

} // namespace

RemoteCheckInWindow::RemoteCheckInWindow(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Remote Check-In"));

    auto* stationGroup = new QGroupBox(QStringLiteral("Station asked for"));
    auto* stationLayout = new QGridLayout(stationGroup);
    for (int index = 0; index < static_cast<int>(std::size(stationTexts)); ++index) {
        const Binding& binding = stationTexts[index];
        QLineEdit* box = readOnlyBox(QString::fromLatin1(binding.control));
        m_masterBoxes.insert(QString::fromLatin1(binding.field), box);
        addToColumns(stationLayout, index, 8, QString::fromLatin1(binding.caption), box);
    }

    auto* shelterGroup = new QGroupBox(QStringLiteral("Shelter"));
    auto* shelterLayout = new QGridLayout(shelterGroup);
    for (int index = 0; index < static_cast<int>(std::size(shelterTexts)); ++index) {
        const Binding& binding = shelterTexts[index];
        QLineEdit* box = readOnlyBox(QString::fromLatin1(binding.control));
        m_shelterBoxes.insert(QString::fromLatin1(binding.field), box);
        addToColumns(shelterLayout, index, 9, QString::fromLatin1(binding.caption), box);
    }
    auto* flagColumn = new QVBoxLayout;
    for (const Binding& binding : shelterFlags) {
        auto* check = new QCheckBox(QString::fromLatin1(binding.caption));
        check->setObjectName(QString::fromLatin1(binding.control));
        check->setEnabled(false);
        m_shelterChecks.insert(QString::fromLatin1(binding.field), check);
        flagColumn->addWidget(check);
    }
    flagColumn->addStretch();
    shelterLayout->addLayout(flagColumn, 0, 4, 9, 1);

    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(stationGroup);
    layout->addWidget(shelterGroup);
    layout->addWidget(m_status);

    Result<std::shared_ptr<MasterCallsignStore>> master =
        MasterCallsignStore::shared(MasterTable::databasePath());
    const QString masterProblem = master.errorMessage();
    if (master.ok()) {
        m_master = std::move(master).value();
    }
    QSettings store;
    RemoteSettings settings = RemoteSettings::read(store);
    auto lookup = [this,
                   masterProblem](const QString& callsign) -> Result<std::optional<QStringList>> {
        if (!m_master) {
            return Failure(masterProblem);
        }
        return m_master->fieldsOf(callsign, MasterQueryReply::fieldNames());
    };
    m_service = new RemoteCheckInService(settings, lookup, this);
    const Result<> started = m_service->start();
    if (started.ok()) {
        m_listening = QStringLiteral("Listening for remote check-ins on UDP port %1.")
                          .arg(m_service->listeningPort());
        if (settings.shareContactFields) {
            m_listening += QStringLiteral(" Answers to call-sign queries go to the whole "
                                          "network, e-mail addresses and phone numbers included.");
        }
    } else {
        m_listening = started.errorMessage();
    }
    connect(m_service, &RemoteCheckInService::checkInArrived, this,
            &RemoteCheckInWindow::enterCheckIn);
    connect(m_service, &RemoteCheckInService::queryAnswered, this,
            &RemoteCheckInWindow::showQueriedRecord);
    connect(m_service, &RemoteCheckInService::countsChanged, this,
            &RemoteCheckInWindow::showStatus);
    connect(&WindowRegistry::instance(), &WindowRegistry::created, this,
            [this](const QString& kind) {
                if (kind == WindowKinds::net) {
                    followOpenNet();
                }
            });
    followOpenNet();
    showStatus();
}

void RemoteCheckInWindow::followOpenNet() {
    for (QLineEdit* box : std::as_const(m_shelterBoxes)) {
        box->clear();
    }
    for (QCheckBox* check : std::as_const(m_shelterChecks)) {
        check->setChecked(false);
    }
    const QString folder = SharedState::instance().NetFolder;
    if (folder.isEmpty()) {
        return;
    }
    const Result<std::optional<QVariantMap>> shelter = ShelterRecord::readFirst(folder);
    if (!shelter.ok()) {
        m_lastEvent = shelter.errorMessage();
        showStatus();
        return;
    }
    if (!shelter.value()) {
        return;
    }
    const QVariantMap& fields = *shelter.value();
    for (auto box = m_shelterBoxes.cbegin(); box != m_shelterBoxes.cend(); ++box) {
        box.value()->setText(fields.value(box.key()).toString());
    }
    for (auto check = m_shelterChecks.cbegin(); check != m_shelterChecks.cend(); ++check) {
        check.value()->setChecked(fields.value(check.key()).toInt() != 0);
    }
}

void RemoteCheckInWindow::enterCheckIn(const QString& callsign) {
    auto* net = qobject_cast<NetWindow*>(WindowRegistry::instance().find(WindowKinds::net));
    if (net == nullptr) {
        m_lastEvent = QStringLiteral("No net is open: the remote check-in of %1 was not logged.")
                          .arg(callsign);
    } else {
        const QString problem = net->checkInFromElsewhere(callsign);
        m_lastEvent = problem.isEmpty() ? QStringLiteral("%1 checked in remotely.").arg(callsign)
                                        : QStringLiteral("From the network: %1").arg(problem);
    }
    showStatus();
}

void RemoteCheckInWindow::showQueriedRecord(const QString& callsign, const QStringList& values) {
    m_masterBoxes.value(QStringLiteral("callsign"))->setText(callsign);
    const QStringList& fields = MasterQueryReply::fieldNames();
    for (qsizetype field = 0; field < fields.size(); ++field) {
        m_masterBoxes.value(fields[field])->setText(values.value(field));
    }
}

void RemoteCheckInWindow::showStatus() {
    const RemoteCheckInService::Counts& counts = m_service->counts();
    QString text = m_listening;
    if (counts.checkIns + counts.queriesAnswered + counts.dropped + counts.failedReplies > 0) {
        text +=
            QStringLiteral("\nCheck-ins received %1, queries answered %2, datagrams dropped %3, "
                           "replies failed %4.")
                .arg(counts.checkIns)
                .arg(counts.queriesAnswered)
                .arg(counts.dropped)
                .arg(counts.failedReplies);
    }
    if (!m_lastEvent.isEmpty()) {
        text += QLatin1Char('\n') + m_lastEvent;
    }
    m_status->setText(text);
}
