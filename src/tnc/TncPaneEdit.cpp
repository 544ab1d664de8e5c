#include "TncPaneEdit.h"

#include "shell/Windows1252.h"

void TncPaneEdit::applyTo(QString& pane) const {
    pane.remove(0, droppedFromStart);
    pane.chop(erasedFromEnd);
    pane.append(appended);
}

QByteArray TncPaneEdit::logBytes() const {
    QString text = appended;
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return Windows1252::encode(text);
}
