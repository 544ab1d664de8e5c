#include "MasterCsvExporter.h"

#include "MasterCsvWriter.h"
#include "ScopedCacheSize.h"
#include "SqliteStatement.h"

#include <QSqlQuery>
#include <algorithm>

MasterCsvExporter::MasterCsvExporter(Database database) : m_database(std::move(database)) {
}

MasterCsvExporter::~MasterCsvExporter() = default;

DatabaseError MasterCsvExporter::start(const QString& viewName, const QString& filePath) {
    // Only a view the database knows becomes part of a statement.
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
    m_cacheSize = std::make_unique<ScopedCacheSize>(m_database.connection());
    m_rows = std::make_unique<SqliteStatement>(
        m_database.connection(), "SELECT ID, callsign, fname, location, state, comments "
                                 "FROM \"Callmast\" WHERE callsign <> '' ORDER BY ID");
    const QByteArray orderSql = QStringLiteral("SELECT ID FROM %1 WHERE callsign <> ''")
                                    .arg(Database::quotedName(m_viewName))
                                    .toUtf8();
    m_order = std::make_unique<SqliteStatement>(m_database.connection(), orderSql.constData());
    if (!m_rows->isValid() || !m_order->isValid()) {
        fail(QStringLiteral("The master database cannot be read: %1").arg(m_rows->errorMessage()));
        return m_error;
    }
    m_file.setFileName(filePath);
    if (!m_file.open(QIODevice::WriteOnly)) {
        fail(QStringLiteral("The file \"%1\" cannot be written: %2")
                 .arg(filePath, m_file.errorString()));
        return m_error;
    }
    m_lineStarts.reserve(static_cast<std::size_t>(m_total) + 1);
    m_lineStarts.push_back(0);
    m_lineIds.reserve(static_cast<std::size_t>(m_total));
    return {};
}

bool MasterCsvExporter::exportBatch() {
    if (m_finished || !m_rows) {
        return false;
    }
    return m_linesDone ? writeLines() : readLines();
}

bool MasterCsvExporter::readLines() {
    const auto encoding =
        m_utf8 ? MasterCsvWriter::Encoding::Utf8 : MasterCsvWriter::Encoding::Windows1252;
    bool rowsLeft = true;
    for (int batch = 0; batch < kBatchSize; ++batch) {
        if (!m_rows->nextRow()) {
            rowsLeft = false;
            break;
        }
        const std::array<QByteArrayView, 5> fields{
            m_rows->utf8(1), m_rows->utf8(2), m_rows->utf8(3), m_rows->utf8(4), m_rows->utf8(5)};
        if (!MasterCsvWriter::appendLine(fields, encoding, &m_lines)) {
            // A character Windows-1252 lacks: every line is made again in UTF-8.
            m_utf8 = true;
            m_rows->reset();
            m_lines.clear();
            m_lineIds.clear();
            m_lineStarts.assign(1, 0);
            return true;
        }
        m_lineIds.push_back(m_rows->integer(0));
        m_lineStarts.push_back(m_lines.size());
        if (m_lineIds.size() == 1000) {
            // Growing one buffer of tens of megabytes step by step copies it again and again.
            m_lines.reserve(m_lines.size() / 1000 * (m_total + m_total / 8));
        }
    }
    if (m_rows->failed()) {
        return fail(
            QStringLiteral("The master database cannot be read: %1").arg(m_rows->errorMessage()));
    }
    if (rowsLeft) {
        return true;
    }
    while (m_order->nextRow()) {
        m_viewOrder.push_back(m_order->integer(0));
    }
    if (m_order->failed()) {
        return fail(
            QStringLiteral("The master database cannot be read: %1").arg(m_order->errorMessage()));
    }
    m_linesDone = true;
    if (m_utf8 && m_file.write("\xEF\xBB\xBF") != 3) {
        return fail(QStringLiteral("The file \"%1\" cannot be written: %2")
                        .arg(m_file.fileName(), m_file.errorString()));
    }
    return true;
}

bool MasterCsvExporter::writeLines() {
    QByteArray buffer;
    buffer.reserve(m_lines.size() / std::max<qsizetype>(1, m_lineIds.size()) * (kBatchSize + 1));
    const std::size_t end =
        std::min(m_viewOrder.size(), static_cast<std::size_t>(m_written) + kBatchSize);
    for (std::size_t position = m_written; position < end; ++position) {
        const auto found =
            std::lower_bound(m_lineIds.begin(), m_lineIds.end(), m_viewOrder[position]);
        if (found != m_lineIds.end() && *found == m_viewOrder[position]) {
            const auto line = static_cast<std::size_t>(found - m_lineIds.begin());
            buffer.append(QByteArrayView(m_lines).sliced(
                m_lineStarts[line], m_lineStarts[line + 1] - m_lineStarts[line]));
        }
    }
    if (m_file.write(buffer) != buffer.size()) {
        return fail(QStringLiteral("The file \"%1\" cannot be written: %2")
                        .arg(m_file.fileName(), m_file.errorString()));
    }
    m_written = static_cast<int>(end);
    m_finished = end == m_viewOrder.size();
    return !m_finished;
}

DatabaseError MasterCsvExporter::finish() {
    m_rows.reset();
    m_order.reset();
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
