#pragma once

#include <QString>

// Asked what to do when a line cannot be written to the recording log.
class LogWriteErrorHandler {
public:
    enum Answer { Abort, Retry, Ignore };

    virtual ~LogWriteErrorHandler() = default;
    virtual Answer logWriteFailed(const QString& message) = 0;
};
