#include "recorder/ProcessCommand.h"
#include "recorder/windows/VoxletProgram.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    if (ProcessCommand::isRequested(argc, argv)) {
        QCoreApplication application(argc, argv);
        return ProcessCommand::run(application.arguments());
    }
    QApplication application(argc, argv);
    return VoxletProgram::run(application);
}
