#include "MasterCsvImporter.h"

#include "CallsignIndex.h"
#include "MasterCsvReader.h"
#include "MasterTable.h"
#include "SqliteStatement.h"

#include <QSet>

namespace {
bool isAcceptableCallsign(const QString& callsign) {
    if (callsign.isEmpty()) {
        return false;
    }
    for (const QChar character : callsign) {
        if (character.category() == QChar::Other_Control) {
            return false;
        }
    }
    return true;
}
} // namespace

MasterCsvImporter::MasterCsvImporter(Database database, CallsignIndex& index)
    : m_database(std::move(database)), m_index(index) {
}

MasterCsvImporter::~MasterCsvImporter() = default;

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

bool MasterCsvImporter::importBatch() {
    if (m_finished || !m_reader) {
        return false;
    }
    if (DatabaseError begun = m_database.beginTransaction(); !begun.ok()) {
        return fail(begun.message());
    }
    QSet<QString> batchCallsigns;
    QStringList added;
    int skipped = 0;
    MasterRecord record;
    while (added.size() + skipped < kBatchSize && m_reader->readRecord(&record)) {
        const QString callsign = record.callsign.trimmed().toUpper();
        if (!isAcceptableCallsign(callsign) || m_index.contains(callsign) ||
            batchCallsigns.contains(callsign)) {
            ++skipped;
            continue;
        }
        m_insert->bindText(1, callsign);
        m_insert->bindText(2, record.fname);
        m_insert->bindText(3, record.location);
        m_insert->bindText(4, record.state);
        m_insert->bindText(5, record.comments);
        if (!m_insert->run()) {
            const QString message = m_insert->errorMessage();
            m_database.rollbackTransaction();
            return fail(QStringLiteral("Storing call sign %1 failed: %2").arg(callsign, message));
        }
        batchCallsigns.insert(callsign);
        added.append(callsign);
    }
    if (DatabaseError committed = m_database.commitTransaction(); !committed.ok()) {
        m_database.rollbackTransaction();
        return fail(committed.message());
    }
    for (const QString& callsign : std::as_const(added)) {
        m_index.add(callsign);
    }
    m_added += static_cast<int>(added.size());
    m_skipped += skipped;
    m_finished = m_reader->atEnd();
    return !m_finished;
}

qint64 MasterCsvImporter::bytesRead() const {
    return m_reader ? m_reader->bytesRead() : 0;
}

bool MasterCsvImporter::fail(const QString& message) {
    m_error = DatabaseError(message);
    m_finished = true;
    return false;
}
