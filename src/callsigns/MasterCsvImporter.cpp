#include "MasterCsvImporter.h"

#include "MasterCallsignStore.h"
#include "MasterCsvReader.h"
#include "MasterTable.h"
#include "ScopedCacheSize.h"

#include <algorithm>

namespace {
bool isAcceptableCallsign(const QString& callsign) {
    if (callsign.isEmpty()) {
        return false;
    }
    return std::none_of(callsign.begin(), callsign.end(), [](QChar character) {
        return character.category() == QChar::Other_Control;
    });
}
} // namespace

MasterCsvImporter::MasterCsvImporter(MasterCallsignStore& store, int recordsPerTransaction)
    : m_store(store), m_recordsPerTransaction(recordsPerTransaction) {
}

MasterCsvImporter::~MasterCsvImporter() {
    stop();
}

Result<> MasterCsvImporter::start(const QString& filePath) {
    m_file.setFileName(filePath);
    if (!m_file.open(QIODevice::ReadOnly)) {
        fail(Failure(QStringLiteral("The file \"%1\" cannot be read: %2")
                         .arg(filePath, m_file.errorString())));
        return *m_failure;
    }
    if (m_file.size() > 0) {
        if (const uchar* mapped = m_file.map(0, m_file.size())) {
            m_bytes = QByteArrayView(reinterpret_cast<const char*>(mapped), m_file.size());
        } else {
            m_readBytes = m_file.readAll();
            m_bytes = m_readBytes;
        }
    }
    if (!MasterCsvReader::isText(m_bytes)) {
        fail(Failure(QStringLiteral("The file \"%1\" is not a text file of call signs (it holds "
                                    "NUL bytes or other control characters). Nothing was "
                                    "imported.")
                         .arg(filePath)));
        return *m_failure;
    }
    m_reader = std::make_unique<MasterCsvReader>(m_bytes);
    m_cacheSize = std::make_unique<ScopedCacheSize>(m_store.database().connection());
    const Result<bool> empty = m_store.isEmpty();
    if (!empty.ok()) {
        fail(*empty.failure());
        return *m_failure;
    }
    if (empty.value()) {
        if (Result<> seeded = m_store.add(MasterTable::seedRecord()); !seeded.ok()) {
            fail(*seeded.failure());
            return *m_failure;
        }
    }
    return {};
}

bool MasterCsvImporter::importSlice() {
    if (m_finished || !m_reader) {
        return false;
    }
    MasterRecord record;
    for (int read = 0; read < kRecordsPerSlice; ++read) {
        if (!m_reader->readRecord(&record)) {
            break;
        }
        record.callsign = record.callsign.trimmed().toUpper();
        if (!isAcceptableCallsign(record.callsign)) {
            ++m_skipped;
            continue;
        }
        const Result<bool> stored = m_store.contains(record.callsign);
        if (!stored.ok()) {
            return fail(*stored.failure());
        }
        if (stored.value()) {
            ++m_skipped;
            continue;
        }
        if (!m_store.inBulk()) {
            // A line takes some 48 bytes, so the rest of the file says how many records may come.
            const qint64 expected = m_recordsPerTransaction == kWholeFile
                                        ? (totalBytes() - bytesRead()) / 48
                                        : m_recordsPerTransaction;
            if (Result<> begun = m_store.beginBulk(expected); !begun.ok()) {
                return fail(*begun.failure());
            }
        }
        if (Result<> added = m_store.addInBulk(record); !added.ok()) {
            return fail(*added.failure());
        }
        if (m_recordsPerTransaction != kWholeFile &&
            m_store.uncommitted().size() >= m_recordsPerTransaction && !commit()) {
            return false;
        }
    }
    if (m_reader->atEnd()) {
        m_finished = true;
        commit();
        return false;
    }
    return true;
}

void MasterCsvImporter::stop() {
    commit();
    m_finished = true;
    m_cacheSize.reset();
}

int MasterCsvImporter::addedCount() const {
    return m_added + static_cast<int>(m_store.uncommitted().size());
}

bool MasterCsvImporter::commit() {
    const int count = static_cast<int>(m_store.uncommitted().size());
    if (Result<> committed = m_store.commitBulk(); !committed.ok()) {
        return fail(*committed.failure());
    }
    m_added += count;
    return true;
}

bool MasterCsvImporter::fail(const Failure& failure) {
    m_store.rollbackBulk();
    m_failure = failure;
    m_finished = true;
    return false;
}

qint64 MasterCsvImporter::bytesRead() const {
    return m_reader ? m_reader->bytesRead() : 0;
}
