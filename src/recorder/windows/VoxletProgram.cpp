#include "VoxletProgram.h"

#include "RecorderStatusWindow.h"
#include "recorder/AudioDeviceCapture.h"
#include "recorder/SingleInstance.h"
#include "recorder/TraceFile.h"
#include "recorder/VoxletSettings.h"
#include "recorder/VoxletVersion.h"

#include <QApplication>
#include <optional>

int VoxletProgram::run(QApplication& application) {
    QApplication::setApplicationName(VoxletVersion::productName());
    QApplication::setApplicationVersion(VoxletVersion::productVersion());
    VoxletSettings settings;
    std::optional<TraceFile> trace;
    if (settings.value(QStringLiteral("debug")) != 0)
        trace.emplace();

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
    application.setWindowIcon(QIcon(QStringLiteral(":/voxlet/idle.png")));
    window.show();
    return application.exec();
}
