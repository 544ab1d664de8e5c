#include "DropQuestion.h"

#include <QMessageBox>
#include <QWidget>

bool mayDropTyping(QWidget* parent, const QString& question) {
    QMessageBox box(QMessageBox::Warning, parent->windowTitle(), question,
                    QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Discard;
}
