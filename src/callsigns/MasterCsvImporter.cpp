#include "MasterCsvImporter.h"

#include "CallsignIndex.h"
#include "MasterCsvReader.h"
#include "MasterTable.h"
#include "ScopedCacheSize.h"
#include "SqliteStatement.h"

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

MasterCsvImporter::MasterCsvImporter(Database database, CallsignIndex& index,
                                     int recordsPerTransaction)
    : m_database(std::move(database)), m_index(index),
      m_recordsPerTransaction(recordsPerTransaction) {
}

MasterCsvImporter::~MasterCsvImporter() {
    stop();
}

DatabaseError MasterCsvImporter::start(const QString& filePath) {
    m_file.setFileName(filePath);
    if (!m_file.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("The file \"%1\" cannot be read: %2")
                 .arg(filePath, m_file.errorString()));
        return m_error;
    }
    if (m_file.size() > 0) {
        if (const uchar* mapped = m_file.map(0, m_file.size())) {
            m_bytes = QByteArrayView(reinterpret_cast<const char*>(mapped), m_file.size());
        } else {
            m_readBytes = m_file.readAll();
            m_bytes = m_readBytes;
        }
    }
    m_reader = std::make_unique<MasterCsvReader>(m_bytes);
    m_cacheSize = std::make_unique<ScopedCacheSize>(m_database.connection());
    m_insert = std::make_unique<SqliteStatement>(
        m_database.connection(),
        "INSERT INTO \"Callmast\" (callsign, fname, location, state, comments) "
        "VALUES (?, ?, ?, ?, ?)");
    if (!m_insert->isValid()) {
        fail(QStringLiteral("The master call-sign table cannot be written: %1")
                 .arg(m_insert->errorMessage()));
        return m_error;
    }
    const DatabaseResult<bool> empty = MasterTable::isEmpty(m_database);
    if (!empty.ok()) {
        fail(empty.error().message());
        return m_error;
    }
    if (empty.value()) {
        if (DatabaseError seeded =
                MasterTable::append(m_database, MasterTable::seedRecord(), m_index);
            !seeded.ok()) {
            fail(seeded.message());
            return m_error;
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
        const QString callsign = record.callsign.trimmed().toUpper();
        if (!isAcceptableCallsign(callsign) || m_index.contains(callsign) ||
            m_uncommitted.contains(callsign)) {
            ++m_skipped;
            continue;
        }
        if (!storeRecord(callsign, record)) {
            return false;
        }
        if (m_uncommitted.size() >= m_recordsPerTransaction && !commit()) {
            return false;
        }
    }
    if (m_reader->atEnd()) {
        commit();
        m_finished = true;
        return false;
    }
    return true;
}

void MasterCsvImporter::stop() {
    commit();
    m_finished = true;
    m_insert.reset();
    m_cacheSize.reset();
}

bool MasterCsvImporter::storeRecord(const QString& callsign, const MasterRecord& record) {
    if (!m_inTransaction) {
        if (DatabaseError begun = m_database.beginTransaction(); !begun.ok()) {
            return fail(begun.message());
        }
        m_inTransaction = true;
    }
    m_insert->bindText(1, callsign);
    m_insert->bindText(2, record.fname);
    m_insert->bindText(3, record.location);
    m_insert->bindText(4, record.state);
    m_insert->bindText(5, record.comments);
    if (!m_insert->run()) {
        const QString message = m_insert->errorMessage();
        m_database.rollbackTransaction();
        m_inTransaction = false;
        m_uncommitted.clear();
        return fail(QStringLiteral("Storing call sign %1 failed: %2").arg(callsign, message));
    }
    m_uncommitted.insert(callsign);
    return true;
}

bool MasterCsvImporter::commit() {
    if (!m_inTransaction) {
        return true;
    }
    m_inTransaction = false;
    if (DatabaseError committed = m_database.commitTransaction(); !committed.ok()) {
        m_database.rollbackTransaction();
        m_uncommitted.clear();
        return fail(committed.message());
    }
    for (const QString& callsign : std::as_const(m_uncommitted)) {
        m_index.add(callsign);
    }
    m_added += static_cast<int>(m_uncommitted.size());
    m_uncommitted.clear();
    return true;
}

bool MasterCsvImporter::fail(const QString& message) {
    m_error = DatabaseError(message);
    m_finished = true;
    return false;
}

qint64 MasterCsvImporter::bytesRead() const {
    return m_reader ? m_reader->bytesRead() : 0;
}
