#pragma once

#include "shell/Result.h"

#include <QString>

// The recorder as the F10 key runs it: started from this program's folder, a program of its
// own that outlives this one; while it runs, later presses bring its window to the front
// instead of starting a second one. UI thread only.
class VoxletProcess {
public:
    // The recorder installed beside this program, never one found on the search path.
    static QString installedProgram();

    explicit VoxletProcess(QString program = installedProgram());

    // Brings the recorder this object started to the front when it still runs, else starts it.
    Result<> bringForwardOrStart();
    // The process last started; 0 before the first start.
    qint64 processId() const { return m_processId; }
    bool isRunning() const;

private:
    void bringForward() const;

    QString m_program;
    qint64 m_processId = 0;
};
