#pragma once

#include <QObject>

// F1 anywhere in the program opens the help page of the active window. Keys a window binds to
// F1 itself (the launcher's help menu) take precedence. Install on the application; UI thread.
class ContextHelp : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
