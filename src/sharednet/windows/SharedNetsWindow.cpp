#include "SharedNetsWindow.h"

#include "NetServerPasswordPrompt.h"
#include "sharednet/NetPosition.h"
#include "sharednet/NetServerConnection.h"
#include "sharednet/ServerNet.h"
#include "sharednet/ServerNetStore.h"
#include "sharednet/SharedNetCopy.h"
#include "sharednet/SharedNetSchema.h"
#include "shell/AppFolders.h"
#include "shell/SharedState.h"
#include "shell/windows/Launcher.h"
#include "shell/windows/NamedLabel.h"
#include "shell/windows/WindowKinds.h"
#include "shell/windows/WindowRegistry.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The folder that holds this server's nets on this machine, named so two servers never meet.
QString serverFolder(const NetServerSettings& settings) {
    QString key =
        QStringLiteral("%1 %2 %3").arg(settings.host).arg(settings.port).arg(settings.database);
    for (QChar& character : key) {
        if (!character.isLetterOrNumber() && character != QLatin1Char('.')) {
            character = QLatin1Char('-');
        }
    }
    return QDir(AppFolders::applicationFolder()).filePath(QStringLiteral("sharednets/") + key);
}

QPushButton* button(const char* objectName, const QString& text, QWidget* parent) {
    auto* made = new QPushButton(text, parent);
    made->setObjectName(QString::fromLatin1(objectName));
    return made;
}

// Shows a copy's rows as they go; Stop ends it, and the copy then leaves nothing behind.
class CopyProgressDialog : public QProgressDialog {
public:
    CopyProgressDialog(const QString& text, QWidget* parent)
        : QProgressDialog(text, QStringLiteral("&Stop"), 0, 0, parent) {
        setObjectName(QStringLiteral("copyProgress"));
        setWindowTitle(QStringLiteral("Copying the net"));
        setWindowModality(Qt::WindowModal);
        setMinimumDuration(500);
        setValue(0);
    }
    CopyProgress::Callback callback() {
        return [this](qint64 done, qint64 total) {
            setMaximum(static_cast<int>(total));
            setValue(static_cast<int>(done));
            return !wasCanceled();
        };
    }
};
} // namespace

SharedNetsWindow::SharedNetsWindow(QWidget* parent)
    : QWidget(parent), m_settings(NetServerSettings::load()) {
    setObjectName(WindowKinds::sharedNets);
    setWindowTitle(QStringLiteral("Nets on the Net Server"));

    m_server = namedLabel("lblServer", QString(), this);
    m_nets = new QTableWidget(0, 4, this);
    m_nets->setObjectName(QStringLiteral("netList"));
    m_nets->setHorizontalHeaderLabels({QStringLiteral("Net"), QStringLiteral("Started"),
                                       QStringLiteral("NCS"), QStringLiteral("Positions")});
    m_nets->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_nets->setSelectionMode(QAbstractItemView::SingleSelection);
    m_nets->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_nets->horizontalHeader()->setStretchLastSection(true);
    m_nets->verticalHeader()->hide();
    connect(m_nets, &QTableWidget::cellActivated, this, [this] { openHighlighted(); });

    m_newName = new QLineEdit(this);
    m_newName->setObjectName(QStringLiteral("txtNewNet"));
    auto* newLabel = namedLabel("lblNewNet", QStringLiteral("New net &name:"), this);
    newLabel->setBuddy(m_newName);
    QPushButton* create = button("cmdCreate", QStringLiteral("&Create on Server"), this);
    connect(create, &QPushButton::clicked, this, [this] { createNamed(m_newName->text()); });
    connect(m_newName, &QLineEdit::returnPressed, this, [this] { createNamed(m_newName->text()); });

    m_problem = namedLabel("lblProblem", QString(), this);
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(QStringLiteral("color: #a00000;"));
    m_done = namedLabel("lblDone", QString(), this);
    m_done->setWordWrap(true);

    QPushButton* open = button("cmdOpen", QStringLiteral("&Open Net"), this);
    connect(open, &QPushButton::clicked, this, [this] { openHighlighted(); });
    QPushButton* again = button("cmdRefresh", QStringLiteral("&Refresh"), this);
    connect(again, &QPushButton::clicked, this, &SharedNetsWindow::refresh);
    QPushButton* toFolder = button("cmdCopyToFolder", QStringLiteral("Copy to &Folder"), this);
    connect(toFolder, &QPushButton::clicked, this, [this] { copyHighlightedToFolder(); });
    QPushButton* toServer = button("cmdCopyToServer", QStringLiteral("Copy to Ser&ver..."), this);
    connect(toServer, &QPushButton::clicked, this, &SharedNetsWindow::chooseFolderToCopy);
    QPushButton* back = button("cmdBack", QStringLiteral("&Back"), this);
    connect(back, &QPushButton::clicked, this, &QWidget::close);

    auto* newRow = new QHBoxLayout;
    newRow->addWidget(newLabel);
    newRow->addWidget(m_newName, 1);
    newRow->addWidget(create);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(open);
    buttons->addWidget(again);
    buttons->addWidget(toFolder);
    buttons->addWidget(toServer);
    buttons->addStretch(1);
    buttons->addWidget(back);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_server);
    layout->addWidget(m_nets, 1);
    layout->addLayout(newRow);
    layout->addWidget(m_problem);
    layout->addWidget(m_done);
    layout->addLayout(buttons);
    resize(560, 380);
    m_server->setText(QStringLiteral("Nets on %1").arg(m_settings.description()));
    refresh();
}

SharedNetsWindow::~SharedNetsWindow() = default;

void SharedNetsWindow::showProblem(const QString& text) {
    m_problem->setText(text);
    m_done->clear();
}

void SharedNetsWindow::showDone(const QString& text) {
    m_done->setText(text);
    m_problem->clear();
}

bool SharedNetsWindow::connected() {
    if (m_connection && m_connection->isConnected()) {
        return true;
    }
    if (m_settings.host.trimmed().isEmpty()) {
        showProblem(QStringLiteral("No net server is set up yet: set it in Preferences, "
                                   "\"Net server\"."));
        return false;
    }
    using Connection = std::unique_ptr<NetServerConnection>;
    Result<Connection> opened = withNetServerPassword<Connection>(
        this, m_settings, [this](const QString& password) -> Result<Connection> {
            auto connection = std::make_unique<NetServerConnection>(m_settings, password);
            if (Result<> open = connection->open(); !open) {
                return *open.failure();
            }
            if (Result<int> schema = SharedNetSchema::upgrade(*connection); !schema) {
                return *schema.failure();
            }
            return Connection(std::move(connection));
        });
    if (!opened) {
        showProblem(opened.errorMessage());
        return false;
    }
    m_connection = std::move(opened).value();
    return true;
}

void SharedNetsWindow::refresh() {
    m_nets->setRowCount(0);
    if (!connected()) {
        return;
    }
    const Result<QList<ServerNetStore::NetSummary>> nets = ServerNetStore::listNets(*m_connection);
    if (!nets) {
        showProblem(nets.errorMessage());
        return;
    }
    showProblem(nets.value().isEmpty() ? QStringLiteral("The server has no nets yet.") : QString());
    for (const ServerNetStore::NetSummary& net : nets.value()) {
        const int row = m_nets->rowCount();
        m_nets->insertRow(row);
        auto* name = new QTableWidgetItem(net.name);
        name->setData(Qt::UserRole, net.id);
        m_nets->setItem(row, 0, name);
        m_nets->setItem(row, 1,
                        new QTableWidgetItem(net.created.toLocalTime().toString(
                            QStringLiteral("yyyy-MM-dd HH:mm"))));
        m_nets->setItem(row, 2, new QTableWidgetItem(net.netControl.trimmed()));
        m_nets->setItem(row, 3, new QTableWidgetItem(QString::number(net.positionsConnected)));
    }
    if (m_nets->rowCount() > 0) {
        m_nets->selectRow(0);
    }
    m_nets->resizeColumnsToContents();
}

bool SharedNetsWindow::openHighlighted() {
    const QTableWidgetItem* name = m_nets->item(m_nets->currentRow(), 0);
    if (name == nullptr) {
        showProblem(QStringLiteral("Choose a net in the list first."));
        return false;
    }
    return openNet(name->data(Qt::UserRole).toLongLong(), name->text(), false);
}

bool SharedNetsWindow::createNamed(const QString& name) {
    if (!connected()) {
        return false;
    }
    const Result<qint64> made = ServerNetStore::createNet(
        *m_connection, NetPosition::ofThisMachine(SharedState::instance().OperatorCall), name);
    if (!made) {
        showProblem(made.errorMessage());
        return false;
    }
    return openNet(made.value(), name.trimmed(), true);
}

bool SharedNetsWindow::copyHighlightedToFolder() {
    const QTableWidgetItem* name = m_nets->item(m_nets->currentRow(), 0);
    if (name == nullptr) {
        showProblem(QStringLiteral("Choose a net in the list first."));
        return false;
    }
    const QString netName = name->text();
    const qint64 netId = name->data(Qt::UserRole).toLongLong();
    if (!connected()) {
        return false;
    }
    CopyProgressDialog progress(
        QStringLiteral("Copying the net \"%1\" from the server...").arg(netName), this);
    Result<QString> copied = [&]() -> Result<QString> {
        ServerNetStore net(*m_connection,
                           NetPosition::ofThisMachine(SharedState::instance().OperatorCall));
        if (Result<> read = net.open(netId); !read) {
            return *read.failure();
        }
        // Made again if someone removed it: the nets folder is where the operator looks.
        QDir().mkpath(AppFolders::netsFolder());
        return SharedNetCopy::toFolder(net, AppFolders::netsFolder(), AppFolders::dataFolder(),
                                       progress.callback());
    }();
    progress.reset();
    // Reading the net counted this window as a position that has it open; a fresh connection
    // for the list ends that.
    m_connection.reset();
    refresh();
    if (!copied) {
        showProblem(copied.errorMessage());
        return false;
    }
    showDone(QStringLiteral("The net \"%1\" is copied to the folder %2.")
                 .arg(netName, QDir::toNativeSeparators(copied.value())));
    return true;
}

void SharedNetsWindow::chooseFolderToCopy() {
    const QString folder = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Net folder to copy to the server"), AppFolders::netsFolder(),
        QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    if (!folder.isEmpty()) {
        copyFolderToServer(folder);
    }
}

bool SharedNetsWindow::copyFolderToServer(const QString& netFolder) {
    if (ServerNet::isSharedNetFolder(netFolder)) {
        showProblem(QStringLiteral("%1 is a shared net's own folder: it is on the server already.")
                        .arg(QDir::toNativeSeparators(netFolder)));
        return false;
    }
    if (!QFile::exists(QDir(netFolder).filePath(QStringLiteral("net.mdb")))) {
        showProblem(QStringLiteral("%1 is not a net folder (it has no net.mdb).")
                        .arg(QDir::toNativeSeparators(netFolder)));
        return false;
    }
    if (!connected()) {
        return false;
    }
    const QString typed = m_newName->text().trimmed();
    const QString name = typed.isEmpty() ? QDir(netFolder).dirName() : typed;
    CopyProgressDialog progress(
        QStringLiteral("Copying the net folder %1 to the server as \"%2\"...")
            .arg(QDir::toNativeSeparators(netFolder), name),
        this);
    const Result<qint64> copied = SharedNetCopy::toServer(
        *m_connection, NetPosition::ofThisMachine(SharedState::instance().OperatorCall), netFolder,
        name, progress.callback());
    progress.reset();
    if (!copied) {
        showProblem(copied.errorMessage());
        return false;
    }
    m_newName->clear();
    refresh();
    for (int row = 0; row < m_nets->rowCount(); ++row) {
        if (m_nets->item(row, 0)->data(Qt::UserRole).toLongLong() == copied.value()) {
            m_nets->selectRow(row);
        }
    }
    showDone(QStringLiteral("The net folder %1 is on the server as the net \"%2\".")
                 .arg(QDir::toNativeSeparators(netFolder), name));
    return true;
}

bool SharedNetsWindow::openNet(qint64 netId, const QString& name, bool isNew) {
    const Result<QString> folder = ServerNet::prepareFolder(
        m_settings, netId, name, serverFolder(m_settings), AppFolders::dataFolder());
    if (!folder) {
        showProblem(folder.errorMessage());
        return false;
    }
    SharedState& state = SharedState::instance();
    const QString previousFolder = state.NetFolder;
    state.NetFolder = QDir::toNativeSeparators(folder.value());
    if (!state.NetFolder.endsWith(QDir::separator())) {
        state.NetFolder += QDir::separator();
    }
    // The window list's own connection is not needed by the net, which opens its own.
    m_connection.reset();
    WindowRegistry& registry = WindowRegistry::instance();
    const QPointer<QWidget> shown =
        registry.show(isNew ? WindowKinds::netControl : WindowKinds::net);
    if (shown.isNull()) {
        state.NetFolder = previousFolder;
        showProblem(QStringLiteral("The net \"%1\" could not be opened.").arg(name));
        return false;
    }
    m_opened = true;
    close();
    return true;
}

void SharedNetsWindow::closeEvent(QCloseEvent* event) {
    // Back, or the close box: the operator returns to the launcher.
    if (!m_opened) {
        Launcher::showAgain();
    }
    event->accept();
}
