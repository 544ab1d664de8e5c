#include "shell/AppFolders.h"
#include "shell/TextUtilities.h"
#include "shell/windows/ShellWindows.h"
#include "shell/windows/StartUp.h"
#include "shell/windows/TitleArtwork.h"

// The other subsystems' windows.
#include "callsigns/windows/CallsignWindows.h"
#include "net/windows/NetWindows.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("quillrun"));
    QApplication::setApplicationName(QStringLiteral("quillrun"));
    QApplication::setApplicationVersion(versionText());
    QApplication::setWindowIcon(TitleArtwork::programIcon());

    if (const Result<> prepared = AppFolders::prepareFirstStart(); !prepared.ok()) {
        QMessageBox::critical(nullptr, QStringLiteral("Quillrun"), prepared.errorMessage());
        return 1;
    }

    registerShellWindows();
    // Windows of the other subsystems register here.
    registerNetWindows();
    registerCallsignWindows();

    StartUp startUp;
    startUp.run();
    return QApplication::exec();
}
