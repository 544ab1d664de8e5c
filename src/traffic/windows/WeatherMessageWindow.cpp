#include "WeatherMessageWindow.h"

#include "shell/AppFolders.h"
#include "shell/SharedState.h"
#include "shell/windows/UpperCaseInput.h"
#include "traffic/TrafficChanges.h"
#include "traffic/WeatherMessageCount.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kWeatherTitle = QStringLiteral("NWS Tactical Message");
constexpr int kCallsignWidth = 15;
} // namespace

WeatherMessageWindow::WeatherMessageWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("nws"));
    setWindowTitle(kWeatherTitle);
    // Created in tab order, which Qt follows.
    m_time = addBox("Text1", 0, false);
    m_timeZone = addList("List2", {QStringLiteral("EDT"), QStringLiteral("EST")});
    m_observer = addBox("Observer", 0, true);
    m_location = addBox("location", 0, true);
    m_state = addBox("Text10", 2, true);
    m_state->setMaximumWidth(m_state->fontMetrics().horizontalAdvance(QStringLiteral("WWW")) + 12);
    m_temperature = addBox("Temperature", 4, false);
    m_temperatureUnit = addList("list1", {QStringLiteral("F"), QStringLiteral("C")});
    m_skyCover = addCombo(
        "cmbSkycover",
        {QStringLiteral("OVERCAST"), QStringLiteral("BROKEN"), QStringLiteral("CLEAR")}, true);
    m_windSpeed = addBox("Windspeed", 3, false);
    m_windFrom = addCombo("cmbWindfrom",
                          {QStringLiteral("NE"), QStringLiteral("E"), QStringLiteral("SE"),
                           QStringLiteral("S"), QStringLiteral("SW"), QStringLiteral("W"),
                           QStringLiteral("NW"), QStringLiteral("N")},
                          false);
    m_gust = addBox("Gust", 3, false);
    m_windReporting = addCombo(
        "cmbWindreporting",
        {QStringLiteral("ESTIMATED"), QStringLiteral("MEASURED"), QStringLiteral("AUTOMATED")},
        false);
    m_pressure = addBox("Pressure", 0, false);
    m_pressureTendency = addCombo(
        "cmbPressuremod",
        {QStringLiteral("FALLING"), QStringLiteral("RISING"), QStringLiteral("STEADY")}, false);
    m_precipitationType = addCombo("cmbPrecipitationtype",
                                   {QStringLiteral("RAIN"), QStringLiteral("THUNDERSTORM"),
                                    QStringLiteral("SNOW"), QStringLiteral("BLIZZARD"),
                                    QStringLiteral("WHITEOUT"), QStringLiteral("SNOWSQUAL")},
                                   true);
    m_precipitationTotal = addBox("Preciptotal", 3, false);
    m_sendTo = addBox("sendto", 50, true);
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &WeatherMessageWindow::store);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    connect(cancel, &QPushButton::clicked, this, &WeatherMessageWindow::close);
    m_signature = addBox("Text11", 50, true);
    m_signature->setText(
        SharedState::instance().OperatorCall.leftJustified(kCallsignWidth, u' ', true));
    m_time->installEventFilter(this);
    buildLayout();
}

QLineEdit* WeatherMessageWindow::addBox(const char* name, int maxLength, bool capitals) {
    auto* box = new QLineEdit(this);
    box->setObjectName(QLatin1String(name));
    if (maxLength > 0) {
        box->setMaxLength(maxLength);
    }
    if (capitals) {
        keepUpperCase(box);
    }
    return box;
}

QListWidget* WeatherMessageWindow::addList(const char* name, const QStringList& items) {
    auto* list = new QListWidget(this);
    list->setObjectName(QLatin1String(name));
    list->addItems(items);
    list->setCurrentRow(0);
    list->setFixedSize(52, 2 * list->sizeHintForRow(0) + 2 * list->frameWidth());
    return list;
}

QComboBox* WeatherMessageWindow::addCombo(const char* name, const QStringList& items, bool typed) {
    auto* combo = new QComboBox(this);
    combo->setObjectName(QLatin1String(name));
    combo->addItems(items);
    if (typed) {
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        keepUpperCase(combo->lineEdit());
    } else {
        combo->setCurrentIndex(-1);
    }
    return combo;
}

void WeatherMessageWindow::buildLayout() {
    auto labelled = [this](const QString& caption, QWidget* box) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(box);
        return label;
    };
    auto* top = new QGridLayout;
    top->addWidget(labelled(QStringLiteral("Time of Observation:"), m_time), 0, 0);
    top->addWidget(m_time, 0, 1);
    top->addWidget(m_timeZone, 0, 2);
    top->addWidget(labelled(QStringLiteral("Observer:"), m_observer), 1, 0);
    top->addWidget(m_observer, 1, 1, 1, 2);
    top->addWidget(labelled(QStringLiteral("Location:"), m_location), 2, 0);
    top->addWidget(m_location, 2, 1);
    top->addWidget(m_state, 2, 2);
    top->addWidget(labelled(QStringLiteral("Temp:"), m_temperature), 3, 0);
    top->addWidget(m_temperature, 3, 1);
    top->addWidget(m_temperatureUnit, 3, 2);
    top->addWidget(labelled(QStringLiteral("Sky Cover:"), m_skyCover), 4, 0);
    top->addWidget(m_skyCover, 4, 1, 1, 2);

    auto* winds = new QGroupBox(QStringLiteral("Winds:"), this);
    auto* windsLayout = new QGridLayout(winds);
    windsLayout->addWidget(labelled(QStringLiteral("Speed:"), m_windSpeed), 0, 0);
    windsLayout->addWidget(m_windSpeed, 0, 1);
    windsLayout->addWidget(labelled(QStringLiteral("From:"), m_windFrom), 0, 2);
    windsLayout->addWidget(m_windFrom, 0, 3);
    windsLayout->addWidget(labelled(QStringLiteral("Gusting:"), m_gust), 1, 0);
    windsLayout->addWidget(m_gust, 1, 1);
    windsLayout->addWidget(labelled(QStringLiteral("Reporting Method:"), m_windReporting), 1, 2);
    windsLayout->addWidget(m_windReporting, 1, 3);

    auto* pressure = new QGroupBox(QStringLiteral("Pressure:"), this);
    auto* pressureLayout = new QHBoxLayout(pressure);
    pressureLayout->addWidget(m_pressure);
    pressureLayout->addWidget(m_pressureTendency);

    auto* precipitation = new QGroupBox(QStringLiteral("Precipitation:"), this);
    auto* precipitationLayout = new QHBoxLayout(precipitation);
    precipitationLayout->addWidget(m_precipitationType);
    precipitationLayout->addWidget(m_precipitationTotal);
    precipitationLayout->addWidget(labelled(QStringLiteral("Total Inches"), m_precipitationTotal));

    auto* bottom = new QGridLayout;
    bottom->addWidget(labelled(QStringLiteral("Sending To:"), m_sendTo), 0, 0);
    bottom->addWidget(m_sendTo, 0, 1);
    bottom->addWidget(labelled(QStringLiteral("Signature:"), m_signature), 1, 0);
    bottom->addWidget(m_signature, 1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(findChild<QPushButton*>(QStringLiteral("Command1")));
    buttons->addWidget(findChild<QPushButton*>(QStringLiteral("Command2")));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(winds);
    layout->addWidget(pressure);
    layout->addWidget(precipitation);
    layout->addLayout(bottom);
    layout->addLayout(buttons);
}

WeatherObservation WeatherMessageWindow::observation() const {
    auto picked = [](const QListWidget* list) {
        const QListWidgetItem* item = list->currentItem();
        return item != nullptr ? item->text() : QString();
    };
    WeatherObservation observation;
    observation.time = m_time->text();
    observation.timeZone = picked(m_timeZone);
    observation.observer = m_observer->text();
    observation.location = m_location->text();
    observation.state = m_state->text();
    observation.temperature = m_temperature->text();
    observation.temperatureUnit = picked(m_temperatureUnit);
    observation.skyCover = m_skyCover->currentText();
    observation.windSpeed = m_windSpeed->text();
    observation.windFrom = m_windFrom->currentText();
    observation.gust = m_gust->text();
    observation.windReporting = m_windReporting->currentText();
    observation.pressure = m_pressure->text();
    observation.pressureTendency = m_pressureTendency->currentText();
    observation.precipitationType = m_precipitationType->currentText();
    observation.precipitationTotal = m_precipitationTotal->text();
    observation.sendTo = m_sendTo->text();
    observation.signature = m_signature->text();
    return observation;
}

void WeatherMessageWindow::reject() {
    close();
}

void WeatherMessageWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_opened) {
        return;
    }
    m_opened = true;
    // The focus that comes with the window's activation is not an entry, so stamp it here.
    m_time->setFocus(Qt::OtherFocusReason);
    stampTime();
}

void WeatherMessageWindow::closeEvent(QCloseEvent* event) {
    // Closing ends the message; nothing to ask, nothing stored.
    event->accept();
}

bool WeatherMessageWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_time && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            stampTime();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void WeatherMessageWindow::stampTime() {
    m_time->setText(SharedState::instance().clock().localNow().toString(QStringLiteral("HHmm")));
    m_time->selectAll();
}

void WeatherMessageWindow::store() {
    RadiogramStore store;
    Result<> opened = store.open(RadiogramStore::defaultPath());
    if (opened) {
        opened = store.begin();
    }
    if (!opened) {
        QMessageBox::warning(this, kWeatherTitle,
                             QStringLiteral("The weather message was not stored: ") +
                                 opened.errorMessage());
        return;
    }
    // The number is taken before the radiogram is stored, so a failed store never reuses it.
    const Result<int> count =
        WeatherMessageCount(AppFolders::dataFile(QStringLiteral("quillrun.inf"))).advance();
    if (!count) {
        QMessageBox::warning(this, kWeatherTitle, count.errorMessage());
        return;
    }
    const SharedState& state = SharedState::instance();
    const Result<qint32> stored = store.store(observation().radiogram(
        count.value(), state.OperatorCall, state.clock().localNow().date()));
    if (!stored) {
        QMessageBox::warning(this, kWeatherTitle,
                             QStringLiteral("The weather message W%1 was not stored: %2")
                                 .arg(count.value())
                                 .arg(stored.errorMessage()));
        return;
    }
    TrafficChanges::instance().announce();
    close();
}
