#include "PskNetSendButton.h"

#include "psk31/terminal/PskNetControl.h"

#include <QPointer>
#include <QPushButton>

void sendOnClick(QPushButton* button, PskNetControl& control, PskNetCommand command) {
    QObject::connect(button, &QPushButton::clicked, button, [button, &control, command] {
        button->setEnabled(false);
        // The window may be closed before the frame has gone out.
        control.send(command, [button = QPointer<QPushButton>(button)] {
            if (button) {
                button->setEnabled(true);
            }
        });
    });
}
