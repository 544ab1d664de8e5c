#include "PskOptionsWindow.h"

#include "PskTerminalWindow.h"
#include "psk31/PskModem.h"
#include "psk31/terminal/LeadingNumber.h"
#include "psk31/terminal/PskDevicePreferences.h"
#include "psk31/terminal/PskSettings.h"
#include "psk31/terminal/PskWatchdogPreference.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int UpperCaseBoxes = 7; // Text1..Text7: call signs and group names

QGroupBox* frame(QWidget* parent, const char* name, const QString& title) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    new QVBoxLayout(box);
    return box;
}

QRadioButton* option(QGroupBox* box, QButtonGroup* group, const char* name, const QString& caption,
                     int id) {
    auto* button = new QRadioButton(caption, box);
    button->setObjectName(QLatin1String(name));
    box->layout()->addWidget(button);
    if (group != nullptr)
        group->addButton(button, id);
    return button;
}

void selectOption(QButtonGroup* group, int id) {
    // None stays selected for a value outside the group.
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons())
        button->setChecked(group->id(button) == id);
    group->setExclusive(true);
}

} // namespace

PskOptionsWindow::PskOptionsWindow(PskTerminalWindow& terminal, QWidget* parent)
    : QWidget(parent, Qt::Window), terminal(terminal) {
    setObjectName(QStringLiteral("pskOptions"));
    setWindowTitle(QStringLiteral("Preferences"));

    QGroupBox* modeFrame = frame(this, "Frame1", QStringLiteral("Mode"));
    bpsk31 = option(modeFrame, nullptr, "Option1", QStringLiteral("BPSK31"), 0);
    qpsk63 = option(modeFrame, nullptr, "Option2", QStringLiteral("QPSK63"), 9);
    QGroupBox* portFrame = frame(this, "Frame2", QStringLiteral("PTT PORT"));
    ports = new QButtonGroup(this);
    option(portFrame, ports, "Option11", QStringLiteral("None"), 0);
    option(portFrame, ports, "Option3", QStringLiteral("COM1"), 1);
    option(portFrame, ports, "Option4", QStringLiteral("COM2"), 2);
    option(portFrame, ports, "Option5", QStringLiteral("COM3"), 3);
    option(portFrame, ports, "Option6", QStringLiteral("COM4"), 4);
    QGroupBox* lineFrame = frame(this, "Frame3", QStringLiteral("PTT CONTROL"));
    lines = new QButtonGroup(this);
    option(lineFrame, lines, "Option7", QStringLiteral("NONE"), 0);
    option(lineFrame, lines, "Option8", QStringLiteral("RTS&&DTR"), 1);
    option(lineFrame, lines, "Option9", QStringLiteral("RTS"), 2);
    option(lineFrame, lines, "Option10", QStringLiteral("DTR"), 3);
    for (QGroupBox* box : {modeFrame, portFrame, lineFrame})
        static_cast<QVBoxLayout*>(box->layout())->addStretch();
    dock = new QCheckBox(QStringLiteral("Dock Net Window"), this);
    dock->setObjectName(QStringLiteral("Check1"));

    const QString captions[] = {QStringLiteral("My Callsign:"), QStringLiteral("My Tactical:"),
                                QStringLiteral("Group1:"),      QStringLiteral("Group2:"),
                                QStringLiteral("Group3:"),      QStringLiteral("Group4:"),
                                QStringLiteral("Group5:"),      QStringLiteral("Squelch:"),
                                QStringLiteral("Sq. Speed"),    QStringLiteral("AFC Limit")};
    auto* names = new QFormLayout;
    auto* numbers = new QFormLayout;
    for (int index = 0; index < 10; ++index) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text%1").arg(index + 1));
        box->installEventFilter(this);
        texts << box;
        (index < UpperCaseBoxes ? names : numbers)->addRow(captions[index], box);
    }
    for (int index = 0; index < UpperCaseBoxes; ++index)
        texts[index]->setMaxLength(PskSettings::ShortTextWidth);
    texts[7]->setToolTip(QStringLiteral(
        "The SquelchThreshold collection item accepts values in the range of 0 to 99. A value of 0 "
        "will decode PSK31 data regardless of the signal level (Open Squelch). The default "
        "SquelchThreshold setting is 50."));
    texts[8]->setToolTip(QStringLiteral(
        "0= Fast (uses a fixed value for fast filtering)  1=Slow (uses a fixed value for slow "
        "filtering) 10-200=User selectable response speed. 10 is fastest and 200 is slowest."));
    texts[9]->setToolTip(QStringLiteral(
        "0=AFC operation is disabled 1-1000=Sets the AFC to this range in Hertz. The PSK center "
        "frequency will be bounded +/- this limit. 3000=\"Fast Mode\" AFC for tracking doppler "
        "shifting signals."));

    watchdog = new QSpinBox(this);
    watchdog->setObjectName(QStringLiteral("watchdogSeconds"));
    watchdog->setRange(1, PskWatchdogPreference::LongestSeconds);
    watchdog->setSuffix(QStringLiteral(" s"));
    watchdog->setToolTip(QStringLiteral(
        "The longest the transmitter stays keyed; the watchdog then stops the transmission."));
    numbers->addRow(QStringLiteral("TX &Watchdog"), watchdog);

    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("Command1"));
    connect(close, &QPushButton::clicked, this, &PskOptionsWindow::closeAndApply);

    auto* frames = new QHBoxLayout;
    frames->addWidget(modeFrame);
    frames->addWidget(portFrame);
    frames->addWidget(lineFrame);
    auto* right = new QVBoxLayout;
    right->addLayout(numbers);
    right->addWidget(dock);
    right->addStretch();
    right->addWidget(close, 0, Qt::AlignRight);
    auto* fields = new QHBoxLayout;
    fields->addLayout(names, 3);
    fields->addSpacing(16);
    fields->addLayout(right, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(frames);
    layout->addLayout(fields);
    layout->addWidget(buildDevices());

    fill();
    texts.front()->setFocus(Qt::OtherFocusReason);
}

void PskOptionsWindow::fill() {
    if (const Result<> loaded = terminal.loadPskSettings(); !loaded)
        QMessageBox::warning(this, windowTitle(), loaded.errorMessage());
    const PskSettings& settings = PskSettings::program();
    (settings.mode != 0 ? qpsk63 : bpsk31)->setChecked(true);
    const QString values[] = {settings.callsign,
                              settings.tactical,
                              settings.group1,
                              settings.group2,
                              settings.group3,
                              settings.group4,
                              settings.group5,
                              QString::number(settings.squelch),
                              QString::number(settings.squelchSpeed),
                              QString::number(settings.afcLimit)};
    for (int index = 0; index < 10; ++index)
        texts[index]->setText(values[index]);
    selectOption(lines, settings.pttLine);
    selectOption(ports, settings.pttPort);
    dock->setChecked(settings.dockNetWindow == 1);
    watchdog->setValue(PskWatchdogPreference::seconds());
    fillDevices();
}

QGroupBox* PskOptionsWindow::buildDevices() {
    auto* box = new QGroupBox(QStringLiteral("Devices"), this);
    box->setObjectName(QStringLiteral("devices"));
    auto* form = new QFormLayout(box);
    soundInput = new QComboBox(box);
    soundInput->setObjectName(QStringLiteral("soundInput"));
    soundOutput = new QComboBox(box);
    soundOutput->setObjectName(QStringLiteral("soundOutput"));
    pttDevice = new QComboBox(box);
    pttDevice->setObjectName(QStringLiteral("pttDevice"));
    pttDevice->setEditable(true);
    pttDevice->setToolTip(QStringLiteral("The serial device behind the PTT PORT chosen above; "
                                         "pick one or type its path."));
    form->addRow(QStringLiteral("Sound &input"), soundInput);
    form->addRow(QStringLiteral("Sound &output"), soundOutput);
    form->addRow(QStringLiteral("PTT de&vice"), pttDevice);
    connect(ports, &QButtonGroup::idClicked, this, [this](int port) {
        pttDevice->setEnabled(port > 0);
        pttDevice->setEditText(port > 0 ? PskDevicePreferences::pttDevice(port) : QString());
    });
    return box;
}

void PskOptionsWindow::fillDevices() {
    // A stored device that is missing stays chosen and says so, rather than another taking its
    // place unseen.
    const auto fillSound = [](QComboBox* box, const QStringList& present, const QString& stored) {
        box->clear();
        box->addItem(QStringLiteral("(system default)"), QString());
        for (const QString& name : present)
            box->addItem(name, name);
        if (!stored.isEmpty() && !present.contains(stored))
            box->addItem(QStringLiteral("%1 (missing)").arg(stored), stored);
        box->setCurrentIndex(std::max(box->findData(stored), 0));
    };
    fillSound(soundInput, PskDevicePreferences::soundInputs(), PskDevicePreferences::soundInput());
    fillSound(soundOutput, PskDevicePreferences::soundOutputs(),
              PskDevicePreferences::soundOutput());
    pttDevice->clear();
    pttDevice->addItems(PskDevicePreferences::serialPorts());
    const int port = ports->checkedId();
    pttDevice->setEnabled(port > 0);
    pttDevice->setEditText(port > 0 ? PskDevicePreferences::pttDevice(port) : QString());
}

bool PskOptionsWindow::eventFilter(QObject* watched, QEvent* event) {
    const int index = texts.indexOf(qobject_cast<QLineEdit*>(watched));
    if (index >= 0 && event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) {
        // After the click that brought the focus has placed the caret.
        QTimer::singleShot(0, texts[index], &QLineEdit::selectAll);
    }
    if (event->type() == QEvent::FocusOut)
        leaveBox(index);
    return QWidget::eventFilter(watched, event);
}

void PskOptionsWindow::leaveBox(int index) {
    if (index >= 0 && index < UpperCaseBoxes)
        texts[index]->setText(texts[index]->text().toUpper());
}

void PskOptionsWindow::warn(const QString& message) {
    QMessageBox::warning(this, windowTitle(), message);
}

void PskOptionsWindow::closeAndApply() {
    // Alt+C leaves the box being typed in as a click on Close does, so its capitals apply.
    leaveBox(texts.indexOf(qobject_cast<QLineEdit*>(focusWidget())));
    // Numbers are checked first, so a refused value changes nothing.
    const std::optional<qint16> squelch = LeadingNumber::roundedField(texts[7]->text());
    const std::optional<qint16> squelchSpeed = LeadingNumber::roundedField(texts[8]->text());
    const std::optional<qint16> afcLimit = LeadingNumber::wholeField(texts[9]->text());
    if (!squelch || !squelchSpeed) {
        warn(QStringLiteral("Squelch and Sq. Speed must lie between -32768 and 32767."));
        return;
    }
    if (!afcLimit) {
        warn(QStringLiteral("AFC Limit must be a whole number: 0 for off, 1 to 1000 Hz, or "
                            "3000 for fast mode."));
        return;
    }

    PskSettings& settings = PskSettings::program();
    if (bpsk31->isChecked() || qpsk63->isChecked()) {
        const int mode = bpsk31->isChecked() ? 0 : 9;
        terminal.showMode(mode);
        settings.mode = static_cast<qint16>(mode);
    }
    const int port = std::max(ports->checkedId(), 0);
    const int line = std::max(lines->checkedId(), 0);
    settings.dockNetWindow = dock->isChecked() ? 1 : 0;
    PskDevicePreferences::setPttDevice(port, pttDevice->currentText());
    PskDevicePreferences::setSoundDevices(soundInput->currentData().toString(),
                                          soundOutput->currentData().toString());
    terminal.modem().SetPtt(port, line);
    terminal.restartSoundCard();
    PskWatchdogPreference::setSeconds(watchdog->value());
    terminal.modem().ptt().setWatchdogSeconds(PskWatchdogPreference::seconds());
    QString* fields[] = {&settings.callsign, &settings.tactical, &settings.group1, &settings.group2,
                         &settings.group3,   &settings.group4,   &settings.group5};
    for (int index = 0; index < UpperCaseBoxes; ++index)
        *fields[index] = texts[index]->text().left(PskSettings::ShortTextWidth);
    settings.squelch = *squelch;
    settings.squelchSpeed = *squelchSpeed;
    settings.afcLimit = *afcLimit;
    settings.pttPort = static_cast<qint16>(port);
    settings.pttLine = static_cast<qint16>(line);
    terminal.modem().setSquelchThreshold(0, settings.squelch);
    if (const Result<> saved = terminal.savePskSettings(); !saved) {
        warn(saved.errorMessage());
        return;
    }
    if (const Result<> loaded = terminal.loadPskSettings(); !loaded) {
        warn(loaded.errorMessage());
        return;
    }
    close();
}
