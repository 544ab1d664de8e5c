#include "VoxletProgram.h"

#include "RecorderStatusWindow.h"
#include "recorder/AudioDeviceCapture.h"
#include "recorder/SingleInstance.h"
#include "recorder/TerminationSignals.h"
#include "recorder/TraceFile.h"
#include "recorder/VoxletSettings.h"
#include "recorder/VoxletVersion.h"

#include <QApplication>
#include <QTimer>
#include <cstring>
#include <optional>

bool VoxletProgram::recordRequested(int argc, char* argv[]) {
    return argc == 2 && std::strcmp(argv[1], "--record") == 0;
}

int VoxletProgram::run(QApplication& application, bool record) {
    QApplication::setApplicationName(VoxletVersion::productName());
    QApplication::setApplicationVersion(VoxletVersion::productVersion());
    VoxletSettings settings;
    std::optional<TraceFile> trace;
    if (settings.value(QStringLiteral("debug")) != 0)
        trace.emplace();

    // A service stop or the session's end finishes the recording's files first; a signal that
    // comes while the window is being made waits for it.
    TerminationSignals terminations;
    SingleInstance instance(SingleInstance::keyFor(settings.filePath()));
    if (!instance.claim())
        return 0;

    RecorderStatusWindow window(settings, std::make_unique<AudioDeviceCapture>([&settings] {
                                    return settings.text(QStringLiteral("InputDevice")).toUtf8();
                                }));
    QObject::connect(&instance, &SingleInstance::activationRequested, &window,
                     &RecorderStatusWindow::bringToFront);
    QObject::connect(&window, &RecorderStatusWindow::exitRequested, &application,
                     &QCoreApplication::quit, Qt::QueuedConnection);
    QObject::connect(&terminations, &TerminationSignals::received, &window,
                     &RecorderStatusWindow::finishAndExit);
    application.setWindowIcon(QIcon(QStringLiteral(":/voxlet/idle.png")));
    window.show();
    if (record || settings.value(QStringLiteral("StartRecording")) == 1)
        QTimer::singleShot(0, &window, &RecorderStatusWindow::recordUnattended);
    return application.exec();
}
