#pragma once

#include "shell/Result.h"

#include <QtGlobal>
#include <functional>

// A long copy's rows, counted for whoever shows how far it got. The callback may stop the copy
// by returning false; the copy then fails and leaves nothing behind.
class CopyProgress {
public:
    // done and total in rows; false stops the copy.
    using Callback = std::function<bool(qint64 done, qint64 total)>;

    explicit CopyProgress(Callback callback = {}) : m_callback(std::move(callback)) {}

    void setTotal(qint64 total) { m_total = total; }
    // One more row copied; a failure when the operator stopped the copy.
    [[nodiscard]] Result<> advance();

private:
    Callback m_callback;
    qint64 m_total = 0;
    qint64 m_done = 0;
};
