#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>
#include <vector>

// The master call signs in memory, for the "contains the typed text" lists that run on every
// keystroke. Matching is literal and case-insensitive; results come sorted and each call sign
// once, upper-cased. The master call-sign store reports every change of the table here (added,
// removed), so the lists stay in step without re-reading the table.
//
// Call signs are kept sorted in one byte buffer (their rank is their id), with a list of ids per
// pair of adjacent bytes, and a hash table of the ids for exact look-ups. Changes collect in a
// small set of pending call signs that is merged into the sorted buffer once it grows past a share
// of it.
//
// Used on one thread at a time.
class CallsignIndex {
public:
    CallsignIndex();

    // Replaces the contents with the call signs given as keys (keyOf), one per record.
    void replaceWith(std::vector<std::string> keys);
    void clear();

    void add(const QString& callsign);
    void remove(const QString& callsign);

    bool contains(const QString& callsign) const;
    // Distinct call signs that contain text, sorted; limit < 0 means all of them.
    QStringList matching(const QString& text, int limit = -1) const;
    qsizetype size() const;
    // Bytes held, for keeping an eye on the footprint at a million call signs.
    std::size_t memoryBytes() const;

    static QByteArray keyOf(const QString& callsign);

private:
    using Id = std::uint32_t;
    struct Entry {
        std::string key;
        Id recordCount;
    };

    // Sorts entries and joins those of one call sign, adding their record counts.
    static void sortAndCombine(std::vector<Entry>& entries);
    // Replaces the sorted call signs with entries, which are sorted and distinct.
    void rebuild(const std::vector<Entry>& entries) const;
    void mergePending() const;
    QByteArrayView callsignAt(Id id) const;
    bool findSorted(QByteArrayView key, Id* id) const;
    // At most maximumCount ids of live call signs containing the key, in sorted order.
    std::vector<Id> sortedMatches(QByteArrayView key, std::size_t maximumCount) const;

    // Mutable so that a const query can merge pending changes first.
    mutable QByteArray m_text;              // the sorted call signs, end to end
    mutable std::vector<Id> m_offsets{0};   // call sign i spans [m_offsets[i], m_offsets[i+1])
    mutable std::vector<Id> m_recordCounts; // records per call sign; 0 once all are removed
    mutable std::vector<Id> m_pairStarts;   // ids of pair p are m_pairIds[start[p]..start[p+1])
    mutable std::vector<Id> m_pairIds;
    mutable std::vector<Id> m_slots;          // hash table of id + 1 (0 free), for exact look-ups
    mutable QHash<QByteArray, int> m_pending; // call sign -> records, for those not yet sorted
    mutable qsizetype m_liveCount = 0;        // call signs with records, sorted or pending
};
