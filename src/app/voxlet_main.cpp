#include "recorder/ProcessCommand.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    if (ProcessCommand::isRequested(argc, argv)) {
        QCoreApplication application(argc, argv);
        return ProcessCommand::run(application.arguments());
    }
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Recorder Status"));
    window.show();
    return application.exec();
}
