#include "TrafficPanel.h"

#include "shell/SharedState.h"
#include "shell/windows/CloseAllAndEnd.h"
#include "shell/windows/SystemHotKeys.h"
#include "shell/windows/WindowKinds.h"
#include "shell/windows/WindowPlacement.h"
#include "shell/windows/WindowRegistry.h"
#include "traffic/RadiogramStore.h"
#include "traffic/TrafficChanges.h"

#include <QEvent>
#include <QMessageBox>
#include <QPushButton>

namespace {
const QString kPanelTitle = QStringLiteral("Traffic");
const QString kListCaption = QStringLiteral("&List Traffic");
constexpr int kWideScreenPixels = 1024;
// The designed layout, in twips: three buttons side by side.
constexpr int kButtonWidthTwips = 1335, kButtonHeightTwips = 375, kButtonPitchTwips = 1380;
// On a wide screen the panel moves aside as a narrow column (its button tops are pixels).
constexpr int kNarrowLeftTwips = 11920, kNarrowTopTwips = 3400;
constexpr int kNarrowWidthTwips = 1460, kNarrowHeightTwips = 1880;
constexpr int kNarrowButtonLeft = 2, kNarrowButtonTops[] = {2, 34, 68};
constexpr int kQuitWidth = 36, kQuitHeight = 20;

// The keys are reported once a run, however often the panel comes and goes.
bool heldKeysReported = false;
} // namespace

TrafficPanel::TrafficPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("trafficlist"));
    setWindowTitle(kPanelTitle);
    buildButtons();
    connect(&TrafficChanges::instance(), &TrafficChanges::radiogramsChanged, this,
            &TrafficPanel::refreshCount);
    takeHotKeys();
}

TrafficPanel::~TrafficPanel() = default;

void TrafficPanel::buildButtons() {
    struct ButtonText {
        const char* objectName;
        QString caption;
        const char* toolTip;
    };
    const ButtonText texts[] = {
        {"Command1", QStringLiteral("&Add Traffic"), "Enter new NTS message into the database."},
        {"Command2", kListCaption,
         "Show listing of all currently undelivered NTS traffic. Also allows you to send or "
         "modify a message."},
        {"Command3", QStringLiteral("&Old Traffic"),
         "Review old NTS traffic that has already been sent."},
    };
    for (const ButtonText& text : texts) {
        auto* button = new QPushButton(text.caption, this);
        button->setObjectName(QLatin1String(text.objectName));
        button->setToolTip(QString::fromLatin1(text.toolTip));
        m_mainButtons.append(button);
    }
    m_listButton = m_mainButtons[1];
    connect(m_mainButtons[0], &QPushButton::clicked, this, [] {
        SharedState::instance().TrafficEntryMode = QStringLiteral("0");
        WindowRegistry::instance().show(WindowKinds::trafficEntry);
    });
    connect(m_listButton, &QPushButton::clicked, this,
            [] { WindowRegistry::instance().show(WindowKinds::unsentTrafficList); });
    connect(m_mainButtons[2], &QPushButton::clicked, this,
            [] { WindowRegistry::instance().show(WindowKinds::sentTrafficList); });
    m_quitButton = new QPushButton(QStringLiteral("quit"), this);
    m_quitButton->setObjectName(QStringLiteral("Command4"));
    // Every window closes and every file with it, so nothing is left half written.
    connect(m_quitButton, &QPushButton::clicked, this, [] { CloseAllAndEnd(true); });
    placeForScreen();
}

void TrafficPanel::placeForScreen() {
    using WindowPlacement::pixelsOfTwips;
    const QSize buttonSize(pixelsOfTwips(kButtonWidthTwips), pixelsOfTwips(kButtonHeightTwips));
    if (SharedState::instance().ScreenWidthPx >= kWideScreenPixels) {
        for (int index = 0; index < m_mainButtons.size(); ++index) {
            m_mainButtons[index]->setGeometry(
                QRect(QPoint(kNarrowButtonLeft, kNarrowButtonTops[index]), buttonSize));
        }
        const int quitTop = kNarrowButtonTops[2] + buttonSize.height() + kNarrowButtonLeft;
        m_quitButton->setGeometry(kNarrowButtonLeft, quitTop, kQuitWidth, kQuitHeight);
        setFixedSize(
            qMax(pixelsOfTwips(kNarrowWidthTwips), buttonSize.width() + 2 * kNarrowButtonLeft),
            qMax(pixelsOfTwips(kNarrowHeightTwips), quitTop + kQuitHeight + kNarrowButtonLeft));
        move(pixelsOfTwips(kNarrowLeftTwips), pixelsOfTwips(kNarrowTopTwips));
        return;
    }
    for (int index = 0; index < m_mainButtons.size(); ++index) {
        m_mainButtons[index]->setGeometry(
            QRect(QPoint(pixelsOfTwips(kButtonPitchTwips * index), 0), buttonSize));
    }
    const int quitLeft = pixelsOfTwips(kButtonPitchTwips * 3);
    m_quitButton->setGeometry(quitLeft, (buttonSize.height() - kQuitHeight) / 2, kQuitWidth,
                              kQuitHeight);
    setFixedSize(quitLeft + kQuitWidth + 2, buttonSize.height());
}

void TrafficPanel::refreshCount() {
    RadiogramStore store;
    Result<> opened = store.open(RadiogramStore::defaultPath());
    const Result<int> counted = opened ? store.countUnsent() : Result<int>(*opened.failure());
    if (!counted) {
        return;
    }
    const int count = counted.value();
    SharedState::instance().UnsentTrafficCount = count;
    m_listButton->setText(count > 0 ? kListCaption + QStringLiteral("(%1)").arg(count)
                                    : kListCaption);
    QPalette palette;
    if (count > 0) {
        palette.setColor(QPalette::Button, QColor(255, 0, 0));
    }
    m_listButton->setPalette(palette);
}

void TrafficPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    placeForScreen();
    refreshCount();
}

bool TrafficPanel::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        refreshCount();
    }
    return QWidget::event(event);
}

void TrafficPanel::takeHotKeys() {
    m_hotKeys = new SystemHotKeys(this);
    m_hotKeys->add(Qt::Key_F6, Qt::NoModifier,
                   [] { toggle(WindowKinds::unsentTrafficList, true); });
    m_hotKeys->add(Qt::Key_F7, Qt::NoModifier, [] { toggle(WindowKinds::sentTrafficList, true); });
    m_hotKeys->add(Qt::Key_F10, Qt::NoModifier, [this] { startRecorder(); });
    m_hotKeys->add(Qt::Key_F9, Qt::NoModifier, [] { toggle(WindowKinds::scriptEditor, false); });
    m_hotKeys->add(Qt::Key_F12, Qt::NoModifier, [] { toggle(WindowKinds::tncTerminal, false); });
    m_hotKeys->add(Qt::Key_F1, Qt::ShiftModifier,
                   [] { WindowRegistry::instance().show(WindowKinds::masterCallsigns); });
    m_hotKeys->add(Qt::Key_F2, Qt::ShiftModifier,
                   [] { toggle(WindowKinds::weatherMessage, false); });
    const QStringList held = m_hotKeys->heldElsewhere();
    if (held.isEmpty() || heldKeysReported) {
        return;
    }
    heldKeysReported = true;
    const QString text =
        QStringLiteral("Another program holds these keys, so they work only while a window of "
                       "this program is active: %1")
            .arg(held.join(QStringLiteral(", ")));
    qWarning("%s", qPrintable(text));
    // Reported without stopping the start-up: the program works without the keys.
    auto* box = new QMessageBox(QMessageBox::Warning, kPanelTitle, text, QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("heldHotKeys"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

void TrafficPanel::startRecorder() {
    if (const Result<> started = m_recorder.bringForwardOrStart(); !started) {
        QMessageBox::warning(this, kPanelTitle, started.errorMessage());
    }
}

void TrafficPanel::toggle(const QString& kind, bool unload) {
    WindowRegistry& registry = WindowRegistry::instance();
    QWidget* window = registry.find(kind);
    if (window == nullptr || !window->isVisible()) {
        registry.show(kind);
    } else if (unload) {
        window->close();
    } else {
        window->hide();
    }
}
