#include "UpperCaseInput.h"

#include <QLineEdit>

void keepUpperCase(QLineEdit* box) {
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
        box->setText(text.toUpper());
        box->setCursorPosition(box->text().size());
    });
}
