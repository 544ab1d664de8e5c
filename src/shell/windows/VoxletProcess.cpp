#include "VoxletProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#if defined(Q_OS_WIN)
#include <qt_windows.h>
#else
#include <csignal>
#include <sys/types.h>
#endif
#if defined(QUILLRUN_HAVE_XCB)
#include <QGuiApplication>
#include <cstdlib>
#include <xcb/xcb.h>
#endif

namespace {
#if defined(QUILLRUN_HAVE_XCB)
xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, quint16(qstrlen(name)), name), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The 32-bit values of a window property, or nothing.
QList<quint32> cardinals(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                         xcb_atom_t type) {
    QList<quint32> values;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 4096), nullptr);
    if (reply != nullptr && reply->format == 32) {
        const auto* data = static_cast<const quint32*>(xcb_get_property_value(reply));
        values = QList<quint32>(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

// Asks the window manager to activate the top-level window of that process, as a pager would.
void activateWindowOfProcess(qint64 processId) {
    // Only a program with windows has a display connection.
    const auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    const auto* x11 = application != nullptr
                          ? application->nativeInterface<QNativeInterface::QX11Application>()
                          : nullptr;
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) {
        return;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t pidAtom = atomNamed(connection, "_NET_WM_PID");
    const xcb_atom_t activeAtom = atomNamed(connection, "_NET_ACTIVE_WINDOW");
    const QList<quint32> clients =
        cardinals(connection, root, atomNamed(connection, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW);
    for (const quint32 client : clients) {
        const QList<quint32> pid = cardinals(connection, client, pidAtom, XCB_ATOM_CARDINAL);
        if (pid.isEmpty() || pid.constFirst() != quint32(processId)) {
            continue;
        }
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = client;
        message.type = activeAtom;
        message.data.data32[0] = 2; // the request comes from a pager: honour it
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
    }
    xcb_flush(connection);
}
#endif
} // namespace

QString VoxletProcess::installedProgram() {
#ifdef Q_OS_WIN
    const QString program = QStringLiteral("voxlet.exe");
#else
    const QString program = QStringLiteral("voxlet");
#endif
    return QDir(QCoreApplication::applicationDirPath()).filePath(program);
}

VoxletProcess::VoxletProcess(QString program) : m_program(std::move(program)) {
}

Result<> VoxletProcess::bringForwardOrStart() {
    if (isRunning()) {
        bringForward();
        return Result<>::success();
    }
    qint64 processId = 0;
    if (!QProcess::startDetached(m_program, {}, QString(), &processId)) {
        return Failure(QStringLiteral("The recorder %1 could not be started.")
                           .arg(QDir::toNativeSeparators(m_program)));
    }
    m_processId = processId;
    return Result<>::success();
}

bool VoxletProcess::isRunning() const {
    if (m_processId <= 0) {
        return false;
    }
#if defined(Q_OS_WIN)
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, DWORD(m_processId));
    if (process == nullptr) {
        return false;
    }
    const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
#else
    if (::kill(pid_t(m_processId), 0) != 0) {
        return false;
    }
    // An ended process nobody has reaped yet still answers; its state there is Z.
    QFile status(QStringLiteral("/proc/%1/stat").arg(m_processId));
    if (!status.open(QIODevice::ReadOnly)) {
        return true;
    }
    const QByteArray line = status.readAll();
    const qsizetype nameEnd = line.lastIndexOf(')');
    return nameEnd < 0 || line.mid(nameEnd + 2, 1) != "Z";
#endif
}

void VoxletProcess::bringForward() const {
#if defined(Q_OS_WIN)
    struct Search {
        DWORD processId;
    } search{DWORD(m_processId)};
    EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner != reinterpret_cast<Search*>(parameter)->processId ||
                !IsWindowVisible(window) || GetWindow(window, GW_OWNER) != nullptr) {
                return TRUE;
            }
            ShowWindow(window, IsIconic(window) ? SW_RESTORE : SW_SHOW);
            SetForegroundWindow(window);
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
#elif defined(QUILLRUN_HAVE_XCB)
    activateWindowOfProcess(m_processId);
#endif
}
