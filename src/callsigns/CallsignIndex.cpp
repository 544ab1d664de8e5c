#include "CallsignIndex.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <string_view>
#include <utility>

namespace {
constexpr std::size_t kPairCount = 65536;
// Up to this many pending call signs a query scans them rather than merging them first.
constexpr qsizetype kPendingScanLimit = 2048;

std::uint32_t pairAt(std::string_view text, std::size_t position) {
    return (std::uint32_t(static_cast<unsigned char>(text[position])) << 8) |
           static_cast<unsigned char>(text[position + 1]);
}

// Distinct pairs of adjacent bytes of text, sorted.
void collectPairs(std::string_view text, std::vector<std::uint32_t>& pairs) {
    pairs.clear();
    for (std::size_t position = 0; position + 1 < text.size(); ++position) {
        pairs.push_back(pairAt(text, position));
    }
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
}

std::size_t hashOf(QByteArrayView bytes) {
    return std::hash<std::string_view>{}(std::string_view(bytes.data(), bytes.size()));
}

std::string_view viewOf(QByteArrayView bytes) {
    return {bytes.data(), static_cast<std::size_t>(bytes.size())};
}

} // namespace

CallsignIndex::CallsignIndex() {
    rebuild({});
}

QByteArray CallsignIndex::keyOf(const QString& callsign) {
    return callsign.toUpper().toUtf8();
}

void CallsignIndex::replaceWith(std::vector<std::string> keys) {
    std::vector<Entry> entries;
    entries.reserve(keys.size());
    for (std::string& key : keys) {
        entries.push_back({std::move(key), 1});
    }
    sortAndCombine(entries);
    m_pending.clear();
    rebuild(entries);
}

void CallsignIndex::clear() {
    m_pending.clear();
    rebuild({});
}

void CallsignIndex::add(const QString& callsign) {
    const QByteArray key = keyOf(callsign);
    if (key.isEmpty()) {
        return;
    }
    Id id = 0;
    if (findSorted(key, &id)) {
        if (m_recordCounts[id]++ == 0) {
            ++m_liveCount;
        }
        return;
    }
    if (m_pending[key]++ == 0) {
        ++m_liveCount;
    }
    // Merging once the pending set matches the sorted part keeps both memory and the total
    // merge work of a long run of additions in proportion to the final size.
    if (m_pending.size() > std::max<qsizetype>(kPendingScanLimit, m_recordCounts.size())) {
        mergePending();
    }
}

void CallsignIndex::remove(const QString& callsign) {
    const QByteArray key = keyOf(callsign);
    if (key.isEmpty()) {
        return;
    }
    Id id = 0;
    if (findSorted(key, &id)) {
        if (m_recordCounts[id] > 0 && --m_recordCounts[id] == 0) {
            --m_liveCount;
        }
        return;
    }
    const auto pending = m_pending.find(key);
    if (pending != m_pending.end() && --pending.value() == 0) {
        m_pending.erase(pending);
        --m_liveCount;
    }
}

bool CallsignIndex::contains(const QString& callsign) const {
    const QByteArray key = keyOf(callsign);
    Id id = 0;
    if (findSorted(key, &id)) {
        return m_recordCounts[id] > 0;
    }
    return m_pending.contains(key);
}

qsizetype CallsignIndex::size() const {
    return m_liveCount;
}

std::size_t CallsignIndex::memoryBytes() const {
    std::size_t pendingBytes = 0;
    for (auto pending = m_pending.cbegin(); pending != m_pending.cend(); ++pending) {
        pendingBytes += sizeof(QByteArray) + sizeof(int) + pending.key().capacity();
    }
    return sizeof(*this) + m_text.capacity() + pendingBytes +
           sizeof(Id) * (m_offsets.capacity() + m_recordCounts.capacity() +
                         m_pairStarts.capacity() + m_pairIds.capacity() + m_slots.capacity());
}

QStringList CallsignIndex::matching(const QString& text, int limit) const {
    const QByteArray key = keyOf(text);
    if (key.isEmpty() || limit == 0) {
        return {};
    }
    if (m_pending.size() > kPendingScanLimit) {
        mergePending();
    }
    std::vector<QByteArrayView> pendingMatches;
    for (auto pending = m_pending.cbegin(); pending != m_pending.cend(); ++pending) {
        if (pending.key().contains(key)) {
            pendingMatches.push_back(pending.key());
        }
    }
    std::sort(pendingMatches.begin(), pendingMatches.end());

    // Only the first `limit` of the sorted matches can make the merged list.
    const std::vector<Id> sortedIds = sortedMatches(
        key, limit < 0 ? std::numeric_limits<std::size_t>::max() : static_cast<std::size_t>(limit));
    const std::size_t total = sortedIds.size() + pendingMatches.size();
    const std::size_t wanted = limit < 0 ? total : std::min<std::size_t>(total, limit);
    QStringList result;
    result.reserve(static_cast<qsizetype>(wanted));
    auto sortedNext = sortedIds.cbegin();
    auto pendingNext = pendingMatches.cbegin();
    while (static_cast<std::size_t>(result.size()) < wanted) {
        const bool takeSorted =
            pendingNext == pendingMatches.cend() ||
            (sortedNext != sortedIds.cend() && callsignAt(*sortedNext) < *pendingNext);
        result.append(QString::fromUtf8(takeSorted ? callsignAt(*sortedNext++) : *pendingNext++));
    }
    return result;
}

std::vector<CallsignIndex::Id> CallsignIndex::sortedMatches(QByteArrayView key,
                                                            std::size_t maximumCount) const {
    std::vector<Id> ids;
    const auto isLive = [this](Id id) { return m_recordCounts[id] > 0; };
    const Id count = static_cast<Id>(m_recordCounts.size());
    if (key.size() == 1) {
        for (Id id = 0; id < count && ids.size() < maximumCount; ++id) {
            if (isLive(id) && callsignAt(id).contains(key[0])) {
                ids.push_back(id);
            }
        }
        return ids;
    }
    // Candidates come from the rarest pair of the key; a longer key is then checked in full.
    const std::string_view keyText = viewOf(key);
    std::uint32_t rarest = pairAt(keyText, 0);
    for (std::size_t position = 1; position + 1 < keyText.size(); ++position) {
        const std::uint32_t pair = pairAt(keyText, position);
        if (m_pairStarts[pair + 1] - m_pairStarts[pair] <
            m_pairStarts[rarest + 1] - m_pairStarts[rarest]) {
            rarest = pair;
        }
    }
    const auto first = m_pairIds.cbegin() + m_pairStarts[rarest];
    const auto last = m_pairIds.cbegin() + m_pairStarts[rarest + 1];
    ids.reserve(std::min(static_cast<std::size_t>(last - first), maximumCount));
    const bool pairIsWholeKey = key.size() == 2;
    for (auto candidate = first; candidate != last && ids.size() < maximumCount; ++candidate) {
        if (isLive(*candidate) && (pairIsWholeKey || viewOf(callsignAt(*candidate)).find(keyText) !=
                                                         std::string_view::npos)) {
            ids.push_back(*candidate);
        }
    }
    return ids;
}

QByteArrayView CallsignIndex::callsignAt(Id id) const {
    return QByteArrayView(m_text.constData() + m_offsets[id], m_offsets[id + 1] - m_offsets[id]);
}

bool CallsignIndex::findSorted(QByteArrayView key, Id* id) const {
    // A binary search would miss the processor cache at nearly every step over a million call
    // signs; the hash table mostly touches one slot.
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = hashOf(key) & mask; m_slots[slot] != 0; slot = (slot + 1) & mask) {
        if (callsignAt(m_slots[slot] - 1) == key) {
            *id = m_slots[slot] - 1;
            return true;
        }
    }
    return false;
}

void CallsignIndex::sortAndCombine(std::vector<Entry>& entries) {
    std::sort(entries.begin(), entries.end(),
              [](const Entry& left, const Entry& right) { return left.key < right.key; });
    std::size_t kept = 0;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (kept > 0 && entries[kept - 1].key == entries[index].key) {
            entries[kept - 1].recordCount += entries[index].recordCount;
        } else {
            if (kept != index) {
                entries[kept] = std::move(entries[index]);
            }
            ++kept;
        }
    }
    entries.resize(kept);
}

void CallsignIndex::mergePending() const {
    std::vector<Entry> entries;
    entries.reserve(m_recordCounts.size() + static_cast<std::size_t>(m_pending.size()));
    for (Id id = 0; id < m_recordCounts.size(); ++id) {
        if (m_recordCounts[id] > 0) {
            entries.push_back({std::string(viewOf(callsignAt(id))), m_recordCounts[id]});
        }
    }
    const auto sortedEnd = static_cast<std::ptrdiff_t>(entries.size());
    for (auto pending = m_pending.cbegin(); pending != m_pending.cend(); ++pending) {
        entries.push_back({pending.key().toStdString(), static_cast<Id>(pending.value())});
    }
    const auto byKey = [](const Entry& left, const Entry& right) { return left.key < right.key; };
    std::sort(entries.begin() + sortedEnd, entries.end(), byKey);
    std::inplace_merge(entries.begin(), entries.begin() + sortedEnd, entries.end(), byKey);
    m_pending.clear();
    rebuild(entries);
}

void CallsignIndex::rebuild(const std::vector<Entry>& entries) const {
    std::size_t textBytes = 0;
    for (const Entry& entry : entries) {
        textBytes += entry.key.size();
    }
    m_text.clear();
    m_text.squeeze();
    m_text.reserve(static_cast<qsizetype>(textBytes));
    m_offsets.assign(1, 0);
    m_offsets.reserve(entries.size() + 1);
    m_recordCounts.clear();
    m_recordCounts.reserve(entries.size());
    for (const Entry& entry : entries) {
        m_text.append(entry.key.data(), static_cast<qsizetype>(entry.key.size()));
        m_offsets.push_back(static_cast<Id>(m_text.size()));
        m_recordCounts.push_back(entry.recordCount);
    }
    m_liveCount = static_cast<qsizetype>(entries.size());

    std::size_t slotCount = 16;
    while (slotCount < 2 * entries.size()) {
        slotCount *= 2;
    }
    m_slots.assign(slotCount, 0);
    m_slots.shrink_to_fit();
    for (Id id = 0; id < entries.size(); ++id) {
        std::size_t slot = hashOf(callsignAt(id)) & (slotCount - 1);
        while (m_slots[slot] != 0) {
            slot = (slot + 1) & (slotCount - 1);
        }
        m_slots[slot] = id + 1;
    }

    // Two passes over the pairs: count them, then place each id, which leaves every list sorted.
    std::vector<std::uint32_t> pairs;
    std::vector<Id> pairSizes(kPairCount, 0);
    for (const Entry& entry : entries) {
        collectPairs(entry.key, pairs);
        for (const std::uint32_t pair : pairs) {
            ++pairSizes[pair];
        }
    }
    m_pairStarts.assign(kPairCount + 1, 0);
    for (std::size_t pair = 0; pair < kPairCount; ++pair) {
        m_pairStarts[pair + 1] = m_pairStarts[pair] + pairSizes[pair];
    }
    std::vector<Id> nextSlot(m_pairStarts.begin(), m_pairStarts.end() - 1);
    m_pairIds.assign(m_pairStarts.back(), 0);
    m_pairIds.shrink_to_fit();
    for (Id id = 0; id < entries.size(); ++id) {
        collectPairs(entries[id].key, pairs);
        for (const std::uint32_t pair : pairs) {
            m_pairIds[nextSlot[pair]++] = id;
        }
    }
}
