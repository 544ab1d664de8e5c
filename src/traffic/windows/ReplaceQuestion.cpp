#include "ReplaceQuestion.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

bool mayReplaceFile(QWidget* parent, const QString& path) {
    if (!QFileInfo::exists(path)) {
        return true;
    }
    QMessageBox question(QMessageBox::Information, QStringLiteral("Summary save as"),
                         QDir::toNativeSeparators(path) +
                             QStringLiteral(" already exists!| Do you want to replace it?"),
                         QMessageBox::Yes | QMessageBox::No, parent);
    return question.exec() == QMessageBox::Yes;
}
