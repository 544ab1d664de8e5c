#include "Launcher.h"

#include "CloseAllAndEnd.h"
#include "HelpWindow.h"
#include "TitleArtwork.h"
#include "VoxletProcess.h"
#include "WindowKinds.h"
#include "WindowPlacement.h"
#include "WindowRegistry.h"
#include "shell/AppFolders.h"
#include "shell/ReleaseNotes.h"
#include "shell/SharedState.h"
#include "shell/TextUtilities.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>
#include <ranges>

const QString Launcher::kMarsReportsSettingKey = QStringLiteral("external/marsReportsProgram");
const QString Launcher::kMarsReportsDefaultPath =
    QStringLiteral("C:\\program files\\mars_reports\\mars_reports.exe");

namespace {
void showKind(const QString& kind) {
    WindowRegistry::instance().show(kind);
}
} // namespace

Launcher::Launcher(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Quillrun V:") + versionText());
    setWindowIcon(TitleArtwork::programIcon());
    buildMenus();
    buildButtons();
}

void Launcher::showAgain() {
    showKind(WindowKinds::launcher);
}

void Launcher::giveWayToNet() {
    QWidget* launcher = WindowRegistry::instance().find(WindowKinds::launcher);
    if (launcher == nullptr) {
        return;
    }
    if (auto* own = qobject_cast<Launcher*>(launcher)) {
        own->m_givingWayToNet = true;
    }
    launcher->close();
}

void Launcher::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    WindowRegistry& registry = WindowRegistry::instance();
    if (m_givingWayToNet || registry.isDiscarding()) {
        return;
    }
    QList<QPointer<QWidget>> others;
    for (QWidget* window : registry.openWindowsInOrder()) {
        if (window != this) {
            others.append(window);
        }
    }
    for (const QPointer<QWidget>& window : std::views::reverse(others)) {
        if (window) {
            window->hide();
            window->close();
        }
    }
}

QAction* Launcher::addItem(QMenu* menu, const QString& objectName, const QString& caption,
                           const QKeySequence& shortcut) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(objectName);
    action->setShortcut(shortcut);
    return action;
}

void Launcher::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("menufile"));
    connect(addItem(file, QStringLiteral("menuprefs"), QStringLiteral("&Preferernces")),
            &QAction::triggered, this,
            [this] { WindowRegistry::instance().showModal(WindowKinds::preferences, this); });

    QMenu* tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    tools->setObjectName(QStringLiteral("menutools"));
    connect(addItem(tools, QStringLiteral("menuaddtraffic"), QStringLiteral("&Add Traffic"),
                    Qt::Key_F2),
            &QAction::triggered, this, &Launcher::showTrafficEntry);
    connect(addItem(tools, QStringLiteral("menulisttraffic"), QStringLiteral("&List Traffic"),
                    Qt::Key_F6),
            &QAction::triggered, this, [] { showKind(WindowKinds::unsentTrafficList); });
    connect(addItem(tools, QStringLiteral("menuoldtraffic"), QStringLiteral("&Old Traffic"),
                    Qt::Key_F7),
            &QAction::triggered, this, [] { showKind(WindowKinds::sentTrafficList); });
    connect(addItem(tools, QStringLiteral("menuscripteditor"), QStringLiteral("Script &Editor"),
                    Qt::Key_F9),
            &QAction::triggered, this, [] { showKind(WindowKinds::scriptEditor); });
    // F10 belongs to the traffic window's system-wide hot key; here it is only a reminder.
    connect(
        addItem(tools, QStringLiteral("menuvoxlet"),
                QStringLiteral("&Voxlet VOX Recorder") + QString(30, u' ') + QStringLiteral("F10")),
        &QAction::triggered, this, &Launcher::startVoxlet);
    connect(addItem(tools, QStringLiteral("psk31"), QStringLiteral("PS&K Terminal"),
                    Qt::SHIFT | Qt::Key_F12),
            &QAction::triggered, this, &Launcher::togglePskTerminal);
    connect(addItem(tools, QStringLiteral("menutnc"), QStringLiteral("&TNC Terminal"), Qt::Key_F12),
            &QAction::triggered, this, [] { showKind(WindowKinds::tncTerminal); });
    connect(addItem(tools, QStringLiteral("menumastercall"),
                    QStringLiteral("&Master Callsign Database"), Qt::SHIFT | Qt::Key_F1),
            &QAction::triggered, this, [] { showKind(WindowKinds::masterCallsigns); });
    connect(addItem(tools, QStringLiteral("menumarsreports"), QStringLiteral("MARS &Reports"),
                    Qt::SHIFT | Qt::Key_F5),
            &QAction::triggered, this, &Launcher::startMarsReports);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("menuhelp2"));
    connect(addItem(help, QStringLiteral("menuabout"), QStringLiteral("&About")),
            &QAction::triggered, this,
            [this] { WindowRegistry::instance().showModal(WindowKinds::about, this); });
    connect(addItem(help, QStringLiteral("menuhelp"), QStringLiteral("&Quillrun Help"), Qt::Key_F1),
            &QAction::triggered, this, [] { HelpWindow::showPage(QStringLiteral("index")); });
}

void Launcher::buildButtons() {
    auto* banner = new QLabel(this);
    banner->setObjectName(QStringLiteral("Image1"));
    banner->setPixmap(TitleArtwork::banner(QSize(420, 130)));
    banner->setAlignment(Qt::AlignCenter);

    struct ButtonText {
        const char* objectName;
        const char* caption;
        const char* toolTip;
    };
    const ButtonText texts[] = {
        {"Command1", "&Open Net", "Open an existing Net file"},
        {"Command2", "&New Net", "Create a new Net file"},
        {"Command3", "&Quit", "Hmm. I wonder what this could be for.."},
    };
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    QList<QPushButton*> made;
    for (const ButtonText& text : texts) {
        auto* button = new QPushButton(QString::fromLatin1(text.caption), this);
        button->setObjectName(QString::fromLatin1(text.objectName));
        button->setToolTip(QString::fromLatin1(text.toolTip));
        button->setMinimumSize(120, 40);
        buttons->addWidget(button);
        made.append(button);
    }
    made[0]->setDefault(true);
    connect(made[0], &QPushButton::clicked, this, &Launcher::openNet);
    connect(made[1], &QPushButton::clicked, this, [] { showKind(WindowKinds::newNet); });
    connect(made[2], &QPushButton::clicked, this, [] { CloseAllAndEnd(false); });

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(16);
    layout->addWidget(banner);
    layout->addLayout(buttons);
    setCentralWidget(central);
    setFixedSize(sizeHint());
}

void Launcher::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!m_loaded) {
        m_loaded = true;
        WindowPlacement::centerOnScreen(this);
        // Let the launcher draw before the rest of its load.
        QTimer::singleShot(0, this, &Launcher::finishLoading);
    }
}

void Launcher::finishLoading() {
    SharedState& state = SharedState::instance();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        state.ScreenWidthPx = screen->size().width();
        state.ScreenHeightPx = screen->size().height();
    }
    // The traffic panel stays up beside the launcher; the launcher keeps the keyboard.
    showKind(WindowKinds::trafficPanel);
    activateWindow();
    if (!ReleaseNotes(AppFolders::dataFolder()).wasShown(versionKey())) {
        showKind(WindowKinds::releaseNotes);
    }
}

void Launcher::openNet() {
    QFileDialog dialog(this, QStringLiteral("Open Net"), AppFolders::netsFolder(),
                       QStringLiteral("Access Database (*.mdb)"));
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("mdb"));
    dialog.selectFile(QStringLiteral("net.mdb"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    openNetOf(dialog.selectedFiles().constFirst());
}

void Launcher::openNetOf(const QString& chosenFile) {
    const QFileInfo chosen(chosenFile);
    WindowRegistry& registry = WindowRegistry::instance();
    if (!chosen.dir().exists() || !registry.isRegistered(WindowKinds::net)) {
        return;
    }
    SharedState& state = SharedState::instance();
    const QString previousFolder = state.NetFolder;
    state.NetFolder = QDir::toNativeSeparators(chosen.absolutePath());
    if (!state.NetFolder.endsWith(QDir::separator())) {
        state.NetFolder += QDir::separator();
    }
    const QPointer<QWidget> netWindow = registry.show(WindowKinds::net);
    if (netWindow.isNull()) {
        state.NetFolder = previousFolder;
        return;
    }
    // The net window may already have closed the launcher itself.
    if (netWindow->isVisible() && isVisible()) {
        m_givingWayToNet = true;
        close();
    }
}

void Launcher::showTrafficEntry() {
    SharedState::instance().TrafficEntryMode = QStringLiteral("0");
    showKind(WindowKinds::trafficEntry);
}

void Launcher::togglePskTerminal() {
    WindowRegistry& registry = WindowRegistry::instance();
    QWidget* terminal = registry.find(WindowKinds::pskTerminal);
    if (terminal != nullptr && terminal->isVisible()) {
        terminal->close();
        return;
    }
    registry.show(WindowKinds::pskTerminal);
}

void Launcher::startVoxlet() {
    QProcess::startDetached(VoxletProcess::installedProgram(), {});
}

void Launcher::startMarsReports() {
    const QString program =
        QSettings().value(kMarsReportsSettingKey, kMarsReportsDefaultPath).toString();
    if (QFileInfo(program).isAbsolute()) {
        QProcess::startDetached(program, {});
    }
}
