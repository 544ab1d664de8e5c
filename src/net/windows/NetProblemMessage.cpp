#include "NetProblemMessage.h"

#include <QMessageBox>

void showNetProblem(QWidget* parent, const QString& text) {
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Quillrun"), text,
                                QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("netProblem"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
