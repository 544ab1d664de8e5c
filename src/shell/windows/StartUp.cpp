#include "StartUp.h"

#include "WindowKinds.h"
#include "WindowRegistry.h"
#include "shell/AppFolders.h"
#include "shell/SharedState.h"

#include <QApplication>

StartUp::StartUp() {
    QApplication::instance()->installEventFilter(&m_contextHelp);
}

StartUp::~StartUp() {
    QApplication::instance()->removeEventFilter(&m_contextHelp);
    WindowRegistry::instance().discardAll();
}

QWidget* StartUp::run() {
    SharedState& state = SharedState::instance();
    state.loadSettings(AppFolders::dataFile(QStringLiteral("quillrun.inf")));
    const bool splashOff = state.Settings.splash == QStringLiteral("0");
    return WindowRegistry::instance().show(splashOff ? WindowKinds::launcher : WindowKinds::splash);
}
