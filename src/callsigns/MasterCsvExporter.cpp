#include "MasterCsvExporter.h"

#include "MasterCsvWriter.h"
#include "ScopedCacheSize.h"
#include "SqliteStatement.h"

#include <QSqlQuery>

MasterCsvExporter::MasterCsvExporter(Database database) : m_database(std::move(database)) {
}

MasterCsvExporter::~MasterCsvExporter() = default;

DatabaseError MasterCsvExporter::start(const QString& viewName, const QString& filePath) {
    // Only a view the database knows becomes part of the statement.
    m_viewName = m_database.storedName(viewName);
    if (m_viewName.isEmpty()) {
        fail(QStringLiteral("The master database has no view \"%1\".").arg(viewName));
        return m_error;
    }
    QSqlQuery count(m_database.connection());
    if (count.exec(QStringLiteral("SELECT count(*) FROM \"Callmast\" WHERE callsign <> ''")) &&
        count.next()) {
        m_total = count.value(0).toInt();
    }
    const QByteArray sql = QStringLiteral("SELECT callsign, fname, location, state, comments "
                                          "FROM %1 WHERE callsign <> ''")
                               .arg(Database::quotedName(m_viewName))
                               .toUtf8();
    m_select = std::make_unique<SqliteStatement>(m_database.connection(), sql.constData());
    if (!m_select->isValid()) {
        fail(
            QStringLiteral("The master database cannot be read: %1").arg(m_select->errorMessage()));
        return m_error;
    }
    m_cacheSize = std::make_unique<ScopedCacheSize>(m_database.connection());
    m_file.setFileName(filePath);
    if (!m_file.open(QIODevice::WriteOnly)) {
        fail(QStringLiteral("The file \"%1\" cannot be written: %2")
                 .arg(filePath, m_file.errorString()));
        return m_error;
    }
    return {};
}

bool MasterCsvExporter::exportBatch() {
    if (m_finished || !m_select) {
        return false;
    }
    m_buffer.clear();
    int batch = 0;
    while (batch < kBatchSize && m_select->nextRow()) {
        const std::array<QByteArrayView, 5> fields{m_select->utf8(0), m_select->utf8(1),
                                                   m_select->utf8(2), m_select->utf8(3),
                                                   m_select->utf8(4)};
        if (!MasterCsvWriter::appendLine(fields,
                                         m_utf8 ? MasterCsvWriter::Encoding::Utf8
                                                : MasterCsvWriter::Encoding::Windows1252,
                                         &m_buffer)) {
            return restartAsUtf8();
        }
        ++batch;
    }
    if (m_select->failed()) {
        return fail(
            QStringLiteral("The master database cannot be read: %1").arg(m_select->errorMessage()));
    }
    if (m_file.write(m_buffer) != m_buffer.size()) {
        return fail(QStringLiteral("The file \"%1\" cannot be written: %2")
                        .arg(m_file.fileName(), m_file.errorString()));
    }
    m_written += batch;
    m_finished = batch < kBatchSize;
    return !m_finished;
}

bool MasterCsvExporter::restartAsUtf8() {
    m_utf8 = true;
    m_written = 0;
    m_select->reset();
    if (!m_file.seek(0) || !m_file.resize(0) || m_file.write("\xEF\xBB\xBF") != 3) {
        return fail(QStringLiteral("The file \"%1\" cannot be written: %2")
                        .arg(m_file.fileName(), m_file.errorString()));
    }
    return true;
}

DatabaseError MasterCsvExporter::finish() {
    m_select.reset();
    m_cacheSize.reset();
    if (m_error.ok() && !m_file.commit()) {
        fail(QStringLiteral("The file \"%1\" cannot be written: %2")
                 .arg(m_file.fileName(), m_file.errorString()));
    }
    if (!m_error.ok()) {
        m_file.cancelWriting();
    }
    m_finished = true;
    return m_error;
}

bool MasterCsvExporter::fail(const QString& message) {
    m_error = DatabaseError(message);
    m_finished = true;
    return false;
}
