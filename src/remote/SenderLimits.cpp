#include "SenderLimits.h"

#include <algorithm>

namespace {

// How often entries nobody needs any more are thrown away, so a long net's memory stays flat.
constexpr qint64 cleanupEveryMs = 60 * 1000;

} // namespace

SenderLimits::SenderLimits(int duplicateWindowSeconds, int checkInsPerMinute)
    : m_duplicateWindowMs(qint64(std::max(0, duplicateWindowSeconds)) * 1000),
      m_checkInsPerMinute(std::max(0, checkInsPerMinute)) {
}

QString SenderLimits::keyOf(const QHostAddress& sender, const QString& callsign) {
    return sender.toString() + QLatin1Char(' ') + callsign.toUpper();
}

SenderLimits::Verdict SenderLimits::admit(const QHostAddress& sender, const QString& callsign,
                                          qint64 nowMs) {
    if (nowMs >= m_nextCleanupMs) {
        dropStale(nowMs);
        m_nextCleanupMs = nowMs + cleanupEveryMs;
    }
    const QString key = keyOf(sender, callsign);
    if (m_duplicateWindowMs > 0) {
        const auto last = m_lastAdmittedMs.constFind(key);
        if (last != m_lastAdmittedMs.cend() && nowMs - last.value() < m_duplicateWindowMs) {
            return Verdict::Duplicate;
        }
    }
    if (!takeAllowance(sender, nowMs)) {
        return Verdict::OverRate;
    }
    if (m_duplicateWindowMs > 0) {
        m_lastAdmittedMs.insert(key, nowMs);
    }
    return Verdict::Admitted;
}

void SenderLimits::forget(const QHostAddress& sender, const QString& callsign) {
    m_lastAdmittedMs.remove(keyOf(sender, callsign));
}

bool SenderLimits::takeAllowance(const QHostAddress& sender, qint64 nowMs) {
    if (m_checkInsPerMinute == 0) {
        return true;
    }
    const QString key = sender.toString();
    auto found = m_allowances.find(key);
    if (found == m_allowances.end()) {
        found = m_allowances.insert(key, {double(m_checkInsPerMinute), nowMs});
    }
    Allowance& allowance = found.value();
    const double refill = double(nowMs - allowance.filledAtMs) * m_checkInsPerMinute / 60000.0;
    allowance.checkIns = std::min(double(m_checkInsPerMinute), allowance.checkIns + refill);
    allowance.filledAtMs = nowMs;
    if (allowance.checkIns < 1.0) {
        return false;
    }
    allowance.checkIns -= 1.0;
    return true;
}

void SenderLimits::dropStale(qint64 nowMs) {
    m_lastAdmittedMs.removeIf([this, nowMs](const QHash<QString, qint64>::iterator& entry) {
        return nowMs - entry.value() >= m_duplicateWindowMs;
    });
    // A sender quiet for a minute has its whole allowance back, as a new one would.
    m_allowances.removeIf([nowMs](const QHash<QString, Allowance>::iterator& entry) {
        return nowMs - entry.value().filledAtMs >= 60000;
    });
}
