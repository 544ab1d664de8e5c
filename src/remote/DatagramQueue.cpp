#include "DatagramQueue.h"

#include <QMutexLocker>

DatagramQueue::Put DatagramQueue::put(ReceivedDatagram datagram) {
    const QMutexLocker lock(&m_mutex);
    if (static_cast<qsizetype>(m_datagrams.size()) >= m_capacity) {
        return Put::Full;
    }
    const bool wasEmpty = m_datagrams.empty();
    m_datagrams.push_back(std::move(datagram));
    return wasEmpty ? Put::KeptIntoEmpty : Put::Kept;
}

std::optional<ReceivedDatagram> DatagramQueue::take() {
    const QMutexLocker lock(&m_mutex);
    if (m_datagrams.empty()) {
        return std::nullopt;
    }
    ReceivedDatagram first = std::move(m_datagrams.front());
    m_datagrams.pop_front();
    return first;
}

bool DatagramQueue::isEmpty() const {
    const QMutexLocker lock(&m_mutex);
    return m_datagrams.empty();
}
