#pragma once

#include "ContextHelp.h"

class QWidget;

// The start of quillrun once its folders are ready: context help, the operator's settings,
// then the splash window or straight the launcher. Destroying it at program end closes every
// window still open. UI thread only.
class StartUp {
public:
    StartUp();
    ~StartUp();
    StartUp(const StartUp&) = delete;
    StartUp& operator=(const StartUp&) = delete;

    // Reads the settings file into the shared state and shows the first window, which it
    // returns: the splash window, or the launcher when the settings turn the splash off.
    QWidget* run();

private:
    ContextHelp m_contextHelp;
};
