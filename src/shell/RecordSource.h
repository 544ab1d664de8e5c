#pragma once

#include "Criterion.h"
#include "Database.h"

#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// A table or saved view of a Database opened by name, with a current record: what a window's
// data source works on. UI thread only.
//
// Names of sources and fields are not case-sensitive and may hold blanks and colons; a name
// that is not in the database is an error, so no outside text ever becomes SQL.
// Every record is identified by its key: a table's INTEGER PRIMARY KEY, a view's first column
// (the key of its base table). Opening loads only the ordered keys; a record's fields are read
// when it becomes current, so a source of a million rows opens fast.
//
// Position: before the first record (beginningOfSet), on a record, or past the last
// (endOfSet). An empty set is at once at both ends. Moving abandons an open edit or new record.
// While a new record is open (addNew) it is the current record.
// Records added since the last refresh follow the others, in the order they were added; a
// refresh puts every record in the source's own order. A record that a view no longer selects
// after it was stored leaves the set: no record is current then, as after deleteCurrent.
//
// Errors come back as values; steps on a closed source or without a current record fail.
class RecordSource {
public:
    using Bookmark = qint64; // the record's key
    enum class EditMode { None, Editing, Adding };

    RecordSource();
    ~RecordSource();
    RecordSource(const RecordSource&) = delete;
    RecordSource& operator=(const RecordSource&) = delete;
    RecordSource(RecordSource&&) noexcept;
    RecordSource& operator=(RecordSource&&) noexcept;

    // Opens the source on its first record (or at the end of an empty set).
    Result<> open(const Database& database, const QString& name);
    // A data source's way: opens the database file itself, then the source.
    Result<> open(const QString& databasePath, const QString& name);
    void close();

    bool isOpen() const;
    Database database() const;
    QString name() const; // as stored in the database
    bool isView() const;
    QString keyField() const; // as stored
    QStringList fieldNames() const;

    // Re-reads the records in the source's order and goes to the first one.
    Result<> refresh();

    // moveFirst and moveLast fail on an empty set; moveNext may step past the last record
    // (endOfSet), movePrevious before the first (beginningOfSet), but not further.
    Result<> moveFirst();
    Result<> moveNext();
    Result<> movePrevious();
    Result<> moveLast();
    bool endOfSet() const;
    bool beginningOfSet() const;
    bool hasCurrentRecord() const;
    int recordCount() const;
    int position() const; // 0-based index of the current stored record; -1 when there is none

    // Finds from the first record, or from the record after the current one, the first record
    // meeting every criterion, and makes it current. No match keeps the current record and
    // sets noMatch(). An unknown field is an error.
    Result<> findFirst(const QList<Criterion>& criteria);
    Result<> findNext(const QList<Criterion>& criteria);
    Result<> findFirst(const Criterion& criterion) { return findFirst(QList{criterion}); }
    Result<> findNext(const Criterion& criterion) { return findNext(QList{criterion}); }
    bool noMatch() const;

    // A blank new record becomes current; fields set before update() are stored, the others
    // take the defaults of the table.
    Result<> addNew();
    // Opens the current record for change.
    Result<> edit();
    // Stores the open new or edited record (only the fields set). The stored record stays
    // current, read back with its key and defaults. Fails when no record is open.
    Result<> update();
    // Abandons the open new or edited record; after a new record the previous one is current.
    Result<> cancelUpdate();
    EditMode editMode() const;
    // Deletes the current record. No record is current afterwards: moveNext goes to the one
    // that followed it, movePrevious to the one before.
    Result<> deleteCurrent();

    // A field of the current record (while editing: the value set, if any).
    Result<QVariant> field(const QString& name) const;
    // Convenience for callers that pass failures over: empty text / false on any failure.
    QString text(const QString& name) const;
    bool isYes(const QString& name) const; // a yes/no field: stored 0 for no, 1 for yes
    // Sets a field of the open new or edited record; a bool stores 1 or 0.
    Result<> setField(const QString& name, const QVariant& value);

    Result<Bookmark> bookmark() const;
    Result<> moveToBookmark(Bookmark bookmark);

private:
    Result<> requireOpen() const;
    Result<> requireStoredCurrent() const;
    Result<QString> resolveField(const QString& name) const;
    Result<> loadKeys();
    Result<> moveTo(int index);
    Result<bool> readCurrent(); // false: the key is no longer in the source
    void dropCurrent();
    Result<> find(const QList<Criterion>& criteria, int fromIndex);
    Result<qint64> insertPending();
    Result<> updatePending();
    void abandonPending();
    Result<> abandonPendingWhenOpen(); // fails on a closed source

    Database m_database;
    QString m_name;
    QString m_quotedName;
    QString m_keyField;
    QString m_baseTable; // a view's table, where new records get their keys
    bool m_isView = false;
    QSqlRecord m_blank;                     // the fields, in column order, all null
    QHash<QString, QString> m_fieldByLower; // lower-case name -> stored name
    QVector<qint64> m_keys;
    int m_index = -1; // -1 before the first; m_keys.size() past the last
    bool m_currentDeleted = false;
    QSqlQuery m_readRecord; // prepared once: moving reads one record by its key
    QSqlRecord m_current;   // kept while a new record is open, so abandoning it restores it
    EditMode m_editMode = EditMode::None;
    QHash<QString, QVariant> m_pending; // stored field name -> value set
    bool m_noMatch = false;
};
