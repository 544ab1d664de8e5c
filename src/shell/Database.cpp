#include "Database.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <optional>

// Owns one named Qt Sql connection; the last handle or source to let go removes it.
class Database::Connection {
public:
    explicit Connection(QString filePath) : path(std::move(filePath)) {
        static std::atomic<quint64> counter{0};
        name = QStringLiteral("quillrun-database-%1").arg(++counter);
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name).setDatabaseName(path);
    }
    ~Connection() {
        close();
        QSqlDatabase::removeDatabase(name);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    QSqlDatabase database() const { return QSqlDatabase::database(name, false); }
    void close() {
        QSqlDatabase connection = database();
        connection.close();
    }

    QString name;
    QString path;
};

Database::Database() = default;
Database::~Database() = default;
Database::Database(const Database&) = default;
Database& Database::operator=(const Database&) = default;
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;

Result<Database> Database::openFile(const QString& path) {
    Database database;
    if (Result<> opened = database.open(path); !opened.ok())
        return *opened.failure();
    return database;
}

namespace {
// Database file names are written in more than one case ("Traffic.mdb", "traffic.mdb"), as on a
// file system that ignores case; elsewhere the one file whose name matches is meant.
QString existingPathIgnoringCase(const QString& path) {
    const QFileInfo file(path);
    if (file.exists())
        return path;
    QStringList matches;
    for (const QString& entry : file.dir().entryList(QDir::Files | QDir::Hidden)) {
        if (entry.compare(file.fileName(), Qt::CaseInsensitive) == 0)
            matches.append(entry);
    }
    return matches.size() == 1 ? file.dir().filePath(matches.first()) : path;
}
} // namespace

Result<> Database::open(const QString& givenPath) {
    m_connection.reset();
    // The driver would create a missing file; a database the program expects must already be there.
    const QString path = existingPathIgnoringCase(givenPath);
    const QFileInfo file(path);
    if (!file.exists())
        return Failure(QStringLiteral("The database file \"%1\" does not exist.").arg(path));
    if (!file.isFile())
        return Failure(QStringLiteral("\"%1\" is not a database file.").arg(path));

    auto connection = std::make_shared<Connection>(path);
    QSqlDatabase database = connection->database();
    if (!database.open())
        return Failure(QStringLiteral("The database file \"%1\" cannot be opened: %2")
                           .arg(path, database.lastError().text()));
    // A real read: the driver opens lazily and accepts any file until it reads the header.
    QSqlQuery probe(database);
    if (!probe.exec(QStringLiteral("PRAGMA schema_version")) || !probe.next())
        return Failure(QStringLiteral("The file \"%1\" is not a database: %2")
                           .arg(path, probe.lastError().text()));
    probe.finish();
    // Once a store returns, the record must survive a crash or power loss.
    QSqlQuery synchronous(database);
    if (!synchronous.exec(QStringLiteral("PRAGMA synchronous = FULL")))
        return Failure(QStringLiteral("The database file \"%1\" cannot be set up: %2")
                           .arg(path, synchronous.lastError().text()));
    m_connection = std::move(connection);
    return {};
}

bool Database::isOpen() const {
    return m_connection && m_connection->database().isOpen();
}

QString Database::path() const {
    return m_connection ? m_connection->path : QString();
}

void Database::close() {
    if (m_connection)
        m_connection->close();
}

QSqlDatabase Database::connection() const {
    return isOpen() ? m_connection->database() : QSqlDatabase();
}

static Failure closedError() {
    return Failure(QStringLiteral("The database is not open."));
}

namespace {
Result<> transactionStep(const Database& database, bool (QSqlDatabase::*step)()) {
    if (!database.isOpen())
        return closedError();
    QSqlDatabase connection = database.connection();
    if (!(connection.*step)())
        return Failure(connection.lastError().text());
    return {};
}
} // namespace

Result<> Database::beginTransaction() {
    return transactionStep(*this, &QSqlDatabase::transaction);
}

Result<> Database::commitTransaction() {
    return transactionStep(*this, &QSqlDatabase::commit);
}

Result<> Database::rollbackTransaction() {
    return transactionStep(*this, &QSqlDatabase::rollback);
}

Result<int> Database::execute(const QString& sql, const QVariantList& values) {
    if (!isOpen())
        return closedError();
    QSqlQuery query(connection());
    if (!query.prepare(sql))
        return Failure(query.lastError().text());
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        return Failure(query.lastError().text());
    return query.numRowsAffected();
}

namespace {
struct StoredObject {
    QString type; // "table" or "view"
    QString name;
};

// Object names are not case-sensitive; the stored spelling is what SQL must quote.
std::optional<StoredObject> lookUpObject(const QSqlDatabase& connection, const QString& name) {
    QSqlQuery query(connection);
    query.prepare(QStringLiteral("SELECT type, name FROM sqlite_master "
                                 "WHERE type IN ('table', 'view') AND name = ? COLLATE NOCASE"));
    query.addBindValue(name);
    if (!query.exec() || !query.next())
        return std::nullopt;
    return StoredObject{query.value(0).toString(), query.value(1).toString()};
}
} // namespace

Database::ObjectKind Database::kindOf(const QString& name) const {
    if (!isOpen())
        return ObjectKind::None;
    const auto object = lookUpObject(connection(), name);
    if (!object)
        return ObjectKind::None;
    return object->type == QLatin1String("view") ? ObjectKind::View : ObjectKind::Table;
}

QString Database::storedName(const QString& name) const {
    if (!isOpen())
        return {};
    const auto object = lookUpObject(connection(), name);
    return object ? object->name : QString();
}

QString Database::quotedName(const QString& name) {
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}
