#include "recorder/ProcessCommand.h"
#include "recorder/windows/VoxletProgram.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    const bool record = VoxletProgram::recordRequested(argc, argv);
    if (!record && ProcessCommand::isRequested(argc, argv)) {
        QCoreApplication application(argc, argv);
        return ProcessCommand::run(application.arguments());
    }
    QApplication application(argc, argv);
    return VoxletProgram::run(application, record);
}
