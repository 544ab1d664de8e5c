#include "CopyProgress.h"

namespace {
// Often enough for a bar that moves, seldom enough that showing it costs nothing.
constexpr qint64 rowsBetweenReports = 25;
} // namespace

Result<> CopyProgress::advance() {
    ++m_done;
    if (!m_callback || (m_done % rowsBetweenReports != 0 && m_done != m_total)) {
        return {};
    }
    if (!m_callback(m_done, m_total)) {
        return Failure(QStringLiteral("The copy was stopped; nothing was copied."));
    }
    return {};
}
