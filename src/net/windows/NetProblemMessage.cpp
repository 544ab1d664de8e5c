#include "NetProblemMessage.h"

#include <QMessageBox>

void showNetProblem(QWidget* parent, const QString& text) {
    // A failure that repeats (check-ins arriving from elsewhere) is shown once until closed.
    if (parent != nullptr) {
        for (const QMessageBox* shown : parent->findChildren<QMessageBox*>(
                 QStringLiteral("netProblem"), Qt::FindDirectChildrenOnly)) {
            if (shown->isVisible() && shown->text() == text) {
                return;
            }
        }
    }
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Quillrun"), text,
                                QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("netProblem"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
