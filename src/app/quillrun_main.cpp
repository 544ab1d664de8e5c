#include "shell/AppFolders.h"
#include "shell/ProgramCommandLine.h"
#include "shell/TextUtilities.h"
#include "shell/windows/KeysForBlockedWindows.h"
#include "shell/windows/KeysForClosedWindows.h"
#include "shell/windows/ShellWindows.h"
#include "shell/windows/StartUp.h"
#include "shell/windows/TitleArtwork.h"

// The other subsystems' windows.
#include "callsigns/windows/CallsignWindows.h"
#include "psk31/windows/PskWindows.h"
#include "scripts/windows/ScriptWindows.h"
#include "tnc/windows/TncWindows.h"
#include "net/windows/NetWindows.h"
#include "remote/windows/RemoteWindows.h"
#include "sharednet/ServerNet.h"
#include "sharednet/windows/SharedNetWindows.h"
#include "reports/windows/ReportWindows.h"
#include "traffic/windows/TrafficWindows.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int index = 0; index < argc; ++index) {
        arguments << QString::fromLocal8Bit(argv[index]);
    }
    if (const auto answer = ProgramCommandLine::answer(
            arguments, QStringLiteral("quillrun"), versionText(),
            QStringLiteral("Net control for amateur-radio nets. Its data folder is $QUILLRUN_HOME "
                           "when set, the program's own folder when that holds dbfiles/, else "
                           "quillrun in the per-user data folder."))) {
        std::fputs(answer->text.toLocal8Bit().constData(), stdout);
        return answer->exitCode;
    }
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("quillrun"));
    QApplication::setApplicationName(QStringLiteral("quillrun"));
    QApplication::setApplicationVersion(versionText());
    QApplication::setWindowIcon(TitleArtwork::programIcon());
    KeysForClosedWindows::install();
    KeysForBlockedWindows::install();

    if (const Result<> prepared = AppFolders::prepareFirstStart(); !prepared.ok()) {
        QMessageBox::critical(nullptr, QStringLiteral("Quillrun"), prepared.errorMessage());
        return 1;
    }

    registerShellWindows();
    // Windows of the other subsystems register here.
    registerNetWindows();
    registerSharedNetWindows();
    ServerNet::registerOpener();
    registerCallsignWindows();
    registerTncWindows();
    registerRemoteWindows();
    registerScriptWindows();
    registerPskWindows();
    registerReportWindows();
    registerTrafficWindows();

    StartUp startUp;
    startUp.run();
    return QApplication::exec();
}
