#include "RecordSource.h"

#include <QSet>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <algorithm>

namespace {
Failure queryError(const QSqlQuery& query) {
    return Failure(query.lastError().text());
}
} // namespace

RecordSource::RecordSource() = default;
RecordSource::~RecordSource() = default;
RecordSource::RecordSource(RecordSource&&) noexcept = default;
RecordSource& RecordSource::operator=(RecordSource&&) noexcept = default;

Result<> RecordSource::open(const QString& databasePath, const QString& name) {
    close();
    Database database;
    if (Result<> error = database.open(databasePath); !error.ok())
        return error;
    return open(database, name);
}

Result<> RecordSource::open(const Database& database, const QString& name) {
    close();
    if (!database.isOpen())
        return Failure(QStringLiteral("The database is not open."));
    const Database::ObjectKind kind = database.kindOf(name);
    if (kind == Database::ObjectKind::None)
        return Failure(QStringLiteral("\"%1\" is neither a table nor a saved view of \"%2\".")
                           .arg(name, database.path()));
    m_database = database;
    m_name = database.storedName(name);
    m_quotedName = Database::quotedName(m_name);
    m_isView = kind == Database::ObjectKind::View;

    QSqlQuery columns(m_database.connection());
    if (!columns.exec(QStringLiteral("SELECT * FROM %1 WHERE 0").arg(m_quotedName))) {
        const Failure error = queryError(columns);
        close();
        return error;
    }
    m_blank = columns.record();
    for (int column = 0; column < m_blank.count(); ++column)
        m_fieldByLower.insert(m_blank.fieldName(column).toLower(), m_blank.fieldName(column));

    if (m_isView && !m_blank.isEmpty()) {
        m_keyField = m_blank.fieldName(0);
        m_baseTable = m_blank.field(0).tableName();
    } else if (!m_isView) {
        QSqlQuery key(m_database.connection());
        key.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?) "
                                   "WHERE pk = 1 AND upper(type) = 'INTEGER'"));
        key.addBindValue(m_name);
        if (key.exec() && key.next())
            m_keyField = key.value(0).toString();
    }
    if (m_keyField.isEmpty()) {
        const QString storedName = m_name;
        close();
        return Failure(QStringLiteral("\"%1\" has no key field.").arg(storedName));
    }

    m_readRecord = QSqlQuery(m_database.connection());
    m_readRecord.setForwardOnly(true);
    if (!m_readRecord.prepare(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?")
                                  .arg(m_quotedName, Database::quotedName(m_keyField)))) {
        const Failure error = queryError(m_readRecord);
        close();
        return error;
    }
    if (Result<> error = refresh(); !error.ok()) {
        close();
        return error;
    }
    return {};
}

void RecordSource::close() {
    // The statement goes before the connection it was prepared on.
    m_readRecord = QSqlQuery();
    *this = RecordSource();
}

bool RecordSource::isOpen() const {
    return !m_name.isEmpty() && m_database.isOpen();
}

Database RecordSource::database() const {
    return m_database;
}

QString RecordSource::name() const {
    return m_name;
}

bool RecordSource::isView() const {
    return m_isView;
}

QString RecordSource::keyField() const {
    return m_keyField;
}

QStringList RecordSource::fieldNames() const {
    QStringList names;
    for (int column = 0; column < m_blank.count(); ++column)
        names.append(m_blank.fieldName(column));
    return names;
}

Result<> RecordSource::requireOpen() const {
    if (m_name.isEmpty())
        return Failure(QStringLiteral("The record source is not open."));
    if (!m_database.isOpen())
        return Failure(QStringLiteral("The database of \"%1\" is closed.").arg(m_name));
    return {};
}

Result<> RecordSource::requireStoredCurrent() const {
    if (Result<> error = requireOpen(); !error.ok())
        return error;
    if (m_editMode == EditMode::Adding)
        return Failure(QStringLiteral("The new record of \"%1\" is not stored yet.").arg(m_name));
    if (!hasCurrentRecord())
        return Failure(QStringLiteral("No current record in \"%1\".").arg(m_name));
    return {};
}

Result<QString> RecordSource::resolveField(const QString& name) const {
    const auto found = m_fieldByLower.constFind(name.toLower());
    if (found == m_fieldByLower.constEnd())
        return Failure(QStringLiteral("\"%1\" has no field \"%2\".").arg(m_name, name));
    return found.value();
}

Result<> RecordSource::loadKeys() {
    QSqlQuery query(m_database.connection());
    query.setForwardOnly(true);
    const QString quotedKey = Database::quotedName(m_keyField);
    // A table reads in key order; a view in its own.
    const QString sql =
        m_isView ? QStringLiteral("SELECT %1 FROM %2").arg(quotedKey, m_quotedName)
                 : QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(quotedKey, m_quotedName);
    if (!query.exec(sql))
        return queryError(query);
    m_keys.clear();
    while (query.next())
        m_keys.append(query.value(0).toLongLong());
    return {};
}

Result<> RecordSource::refresh() {
    if (Result<> error = abandonPendingWhenOpen(); !error.ok())
        return error;
    if (Result<> error = loadKeys(); !error.ok())
        return error;
    return moveTo(0);
}

Result<bool> RecordSource::readCurrent() {
    m_readRecord.bindValue(0, m_keys.at(m_index));
    const bool read = m_readRecord.exec();
    const bool found = read && m_readRecord.next();
    if (found)
        m_current = m_readRecord.record();
    const Result<> error = read ? Result<>() : Result<>(queryError(m_readRecord));
    m_readRecord.finish(); // no statement left open to hold a lock
    if (!error.ok())
        return *error.failure();
    return found;
}

void RecordSource::dropCurrent() {
    m_keys.removeAt(m_index);
    m_currentDeleted = true;
    m_current = QSqlRecord();
}

Result<> RecordSource::moveTo(int index) {
    m_currentDeleted = false;
    m_current = QSqlRecord();
    m_index = std::clamp(index, -1, int(m_keys.size()));
    if (m_index < 0 || m_index >= m_keys.size())
        return {};
    const Result<bool> found = readCurrent();
    if (!found.ok())
        return *found.failure();
    if (!found.value()) {
        dropCurrent();
        return Failure(QStringLiteral("The record is no longer in \"%1\".").arg(m_name));
    }
    return {};
}

Result<> RecordSource::moveFirst() {
    if (Result<> error = abandonPendingWhenOpen(); !error.ok())
        return error;
    if (m_keys.isEmpty()) {
        (void)moveTo(0); // no current record; cannot fail on an empty source
        return Failure(QStringLiteral("There are no records in \"%1\".").arg(m_name));
    }
    return moveTo(0);
}

Result<> RecordSource::moveLast() {
    if (Result<> error = abandonPendingWhenOpen(); !error.ok())
        return error;
    if (m_keys.isEmpty()) {
        (void)moveTo(0); // no current record; cannot fail on an empty source
        return Failure(QStringLiteral("There are no records in \"%1\".").arg(m_name));
    }
    return moveTo(int(m_keys.size()) - 1);
}

Result<> RecordSource::moveNext() {
    if (Result<> error = abandonPendingWhenOpen(); !error.ok())
        return error;
    if (m_currentDeleted) // the record that followed the deleted one now has its index
        return moveTo(m_index);
    if (m_index >= m_keys.size())
        return Failure(QStringLiteral("Already past the last record of \"%1\".").arg(m_name));
    return moveTo(m_index + 1);
}

Result<> RecordSource::movePrevious() {
    if (Result<> error = abandonPendingWhenOpen(); !error.ok())
        return error;
    if (!m_currentDeleted && m_index < 0)
        return Failure(QStringLiteral("Already before the first record of \"%1\".").arg(m_name));
    return moveTo(m_index - 1);
}

bool RecordSource::endOfSet() const {
    if (m_editMode == EditMode::Adding)
        return false;
    return m_keys.isEmpty() || (!m_currentDeleted && m_index >= m_keys.size());
}

bool RecordSource::beginningOfSet() const {
    if (m_editMode == EditMode::Adding)
        return false;
    return m_keys.isEmpty() || (!m_currentDeleted && m_index < 0);
}

bool RecordSource::hasCurrentRecord() const {
    if (m_editMode == EditMode::Adding)
        return true;
    return !m_currentDeleted && m_index >= 0 && m_index < m_keys.size() && !m_current.isEmpty();
}

int RecordSource::recordCount() const {
    return int(m_keys.size());
}

int RecordSource::position() const {
    return m_editMode != EditMode::Adding && hasCurrentRecord() ? m_index : -1;
}

Result<> RecordSource::findFirst(const QList<Criterion>& criteria) {
    return find(criteria, 0);
}

Result<> RecordSource::findNext(const QList<Criterion>& criteria) {
    if (m_editMode == EditMode::Adding)
        return find(criteria, m_index + 1);
    return find(criteria, m_currentDeleted ? m_index : m_index + 1);
}

bool RecordSource::noMatch() const {
    return m_noMatch;
}

Result<> RecordSource::find(const QList<Criterion>& criteria, int fromIndex) {
    if (Result<> error = abandonPendingWhenOpen(); !error.ok())
        return error;
    m_noMatch = false;

    QStringList conditions;
    QVariantList values;
    for (const Criterion& criterion : criteria) {
        const Result<QString> field = resolveField(criterion.field());
        if (!field.ok())
            return *field.failure();
        const QString quotedField = Database::quotedName(field.value());
        switch (criterion.kind()) {
        case Criterion::Kind::Equals:
            conditions.append(QStringLiteral("%1 = ? COLLATE NOCASE").arg(quotedField));
            break;
        case Criterion::Kind::Contains:
            // instr matches literally, where LIKE would treat % and _ as wildcards.
            conditions.append(QStringLiteral("instr(lower(%1), lower(?)) > 0").arg(quotedField));
            break;
        case Criterion::Kind::NumberEquals:
            conditions.append(QStringLiteral("%1 = ?").arg(quotedField));
            break;
        }
        values.append(criterion.value());
    }
    if (conditions.isEmpty())
        conditions.append(QStringLiteral("1"));

    QSqlQuery query(m_database.connection());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                      .arg(Database::quotedName(m_keyField), m_quotedName,
                           conditions.join(QLatin1String(" AND "))));
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        return queryError(query);
    QSet<qint64> matching;
    while (query.next())
        matching.insert(query.value(0).toLongLong());

    // The set's own order decides which match comes first.
    for (int index = std::max(fromIndex, 0); index < m_keys.size(); ++index) {
        if (matching.contains(m_keys.at(index)))
            return moveTo(index);
    }
    m_noMatch = true;
    return {};
}

Result<> RecordSource::addNew() {
    if (Result<> error = abandonPendingWhenOpen(); !error.ok())
        return error;
    m_editMode = EditMode::Adding;
    return {};
}

Result<> RecordSource::edit() {
    if (Result<> error = abandonPendingWhenOpen(); !error.ok())
        return error;
    if (Result<> error = requireStoredCurrent(); !error.ok())
        return error;
    m_editMode = EditMode::Editing;
    return {};
}

Result<> RecordSource::update() {
    if (Result<> error = requireOpen(); !error.ok())
        return error;
    if (m_editMode == EditMode::None)
        return Failure(
            QStringLiteral("No record of \"%1\" is open for storing (add or edit one first).")
                .arg(m_name));
    if (m_editMode == EditMode::Adding) {
        const Result<qint64> key = insertPending();
        if (!key.ok())
            return *key.failure();
        abandonPending();
        m_keys.append(key.value());
        m_index = int(m_keys.size()) - 1;
        m_currentDeleted = false;
    } else {
        if (Result<> error = updatePending(); !error.ok())
            return error;
        abandonPending();
    }
    const Result<bool> found = readCurrent();
    if (!found.ok())
        return *found.failure();
    if (!found.value()) // stored, but no longer selected by this view
        dropCurrent();
    return {};
}

Result<qint64> RecordSource::insertPending() {
    QStringList fields;
    QStringList placeholders;
    QVariantList values;
    for (auto pending = m_pending.cbegin(); pending != m_pending.cend(); ++pending) {
        fields.append(Database::quotedName(pending.key()));
        placeholders.append(QStringLiteral("?"));
        values.append(pending.value());
    }
    const QString quotedKey = Database::quotedName(m_keyField);
    QString sql;
    if (!fields.isEmpty())
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(m_quotedName, fields.join(QLatin1String(", ")),
                       placeholders.join(QLatin1String(", ")));
    else if (m_isView)
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (NULL)").arg(m_quotedName, quotedKey);
    else
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_quotedName);

    QSqlQuery insert(m_database.connection());
    if (!insert.prepare(sql))
        return queryError(insert);
    for (const QVariant& value : values)
        insert.addBindValue(value);
    if (!insert.exec())
        return queryError(insert);

    const QVariant givenKey = m_pending.value(m_keyField);
    if (!givenKey.isNull())
        return givenKey.toLongLong();
    if (!m_isView)
        return insert.lastInsertId().toLongLong();
    // The insert ran in the view's trigger, which hides the new key; the base table assigned
    // it as its highest.
    if (m_baseTable.isEmpty())
        return Failure(
            QStringLiteral("The record was stored, but \"%1\" cannot tell its key.").arg(m_name));
    QSqlQuery key(m_database.connection());
    if (!key.exec(QStringLiteral("SELECT max(%1) FROM %2")
                      .arg(quotedKey, Database::quotedName(m_baseTable))) ||
        !key.next())
        return queryError(key);
    return key.value(0).toLongLong();
}

Result<> RecordSource::updatePending() {
    if (m_pending.isEmpty())
        return {};
    QStringList assignments;
    QVariantList values;
    for (auto pending = m_pending.cbegin(); pending != m_pending.cend(); ++pending) {
        assignments.append(QStringLiteral("%1 = ?").arg(Database::quotedName(pending.key())));
        values.append(pending.value());
    }
    QSqlQuery update(m_database.connection());
    if (!update.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                            .arg(m_quotedName, assignments.join(QLatin1String(", ")),
                                 Database::quotedName(m_keyField))))
        return queryError(update);
    for (const QVariant& value : values)
        update.addBindValue(value);
    update.addBindValue(m_keys.at(m_index));
    if (!update.exec())
        return queryError(update);
    // A view's trigger does the change, so only a table reports the rows it changed.
    if (!m_isView && update.numRowsAffected() == 0) {
        abandonPending();
        dropCurrent();
        return Failure(
            QStringLiteral("The record was deleted from \"%1\" before it could be stored.")
                .arg(m_name));
    }
    return {};
}

Result<> RecordSource::cancelUpdate() {
    if (Result<> error = requireOpen(); !error.ok())
        return error;
    if (m_editMode == EditMode::None)
        return Failure(QStringLiteral("No record of \"%1\" is open.").arg(m_name));
    abandonPending();
    return {};
}

Result<> RecordSource::abandonPendingWhenOpen() {
    if (Result<> error = requireOpen(); !error.ok())
        return error;
    abandonPending();
    return {};
}

void RecordSource::abandonPending() {
    m_editMode = EditMode::None;
    m_pending.clear();
}

RecordSource::EditMode RecordSource::editMode() const {
    return m_editMode;
}

Result<> RecordSource::deleteCurrent() {
    if (Result<> error = requireStoredCurrent(); !error.ok())
        return error;
    abandonPending();
    QSqlQuery remove(m_database.connection());
    remove.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                       .arg(m_quotedName, Database::quotedName(m_keyField)));
    remove.addBindValue(m_keys.at(m_index));
    if (!remove.exec())
        return queryError(remove);
    dropCurrent();
    return {};
}

Result<QVariant> RecordSource::field(const QString& name) const {
    if (Result<> error = requireOpen(); !error.ok())
        return *error.failure();
    const Result<QString> field = resolveField(name);
    if (!field.ok())
        return *field.failure();
    if (m_editMode == EditMode::Adding)
        return m_pending.value(field.value());
    if (Result<> error = requireStoredCurrent(); !error.ok())
        return *error.failure();
    const auto pending = m_pending.constFind(field.value());
    if (pending != m_pending.constEnd())
        return pending.value();
    return m_current.value(field.value());
}

QString RecordSource::text(const QString& name) const {
    const Result<QVariant> value = field(name);
    return value.ok() ? value.value().toString() : QString();
}

bool RecordSource::isYes(const QString& name) const {
    const Result<QVariant> value = field(name);
    return value.ok() && value.value().toLongLong() != 0;
}

Result<> RecordSource::setField(const QString& name, const QVariant& value) {
    if (Result<> error = requireOpen(); !error.ok())
        return error;
    if (m_editMode == EditMode::None)
        return Failure(
            QStringLiteral("No record of \"%1\" is open for change (add or edit one first).")
                .arg(m_name));
    const Result<QString> field = resolveField(name);
    if (!field.ok())
        return *field.failure();
    if (m_editMode == EditMode::Editing && field.value() == m_keyField)
        return Failure(
            QStringLiteral("The key \"%1\" of a stored record cannot change.").arg(m_keyField));
    const bool isYesNo = value.typeId() == QMetaType::Bool;
    m_pending.insert(field.value(), isYesNo ? QVariant(qlonglong(value.toBool() ? 1 : 0)) : value);
    return {};
}

Result<RecordSource::Bookmark> RecordSource::bookmark() const {
    if (Result<> error = requireStoredCurrent(); !error.ok())
        return *error.failure();
    return m_keys.at(m_index);
}

Result<> RecordSource::moveToBookmark(Bookmark bookmark) {
    if (Result<> error = abandonPendingWhenOpen(); !error.ok())
        return error;
    const qsizetype index = m_keys.indexOf(bookmark);
    if (index < 0)
        return Failure(QStringLiteral("The bookmarked record is no longer in \"%1\".").arg(m_name));
    return moveTo(int(index));
}
