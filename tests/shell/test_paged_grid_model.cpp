#include "shell/PagedGridModel.h"

#include <QFile>
#include <QItemSelectionModel>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// A table of stations whose names repeat in mixed case and include NULLs, behind two views
// sorted by name ignoring case then by key, one each way: enough rows for many pages, ties
// that cross page edges, and values a comparison can't place.
class TestPagedGridModel : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    Database m_database;

    static constexpr int kRows = 700;

    PagedGridModel::Source source(Qt::SortOrder direction) const {
        PagedGridModel::Source source;
        source.database = m_database;
        source.recordSource = direction == Qt::AscendingOrder ? "by name up" : "by name down";
        source.keyField = "ID";
        source.orderField = "name";
        source.orderIgnoresCase = true;
        source.direction = direction;
        source.countedTable = "station";
        return source;
    }

    static QVector<PagedGridModel::Column> columns() {
        return {{"Call", "call", PagedGridModel::ColumnKind::Text, true, true}, {"Name", "name"}};
    }

    QVector<qint64> keysInViewOrder(const QString& view) const {
        QSqlQuery query(m_database.connection());
        query.exec(QStringLiteral("SELECT ID FROM \"%1\"").arg(view));
        QVector<qint64> keys;
        while (query.next()) {
            keys.append(query.value(0).toLongLong());
        }
        return keys;
    }

    void insertStations(int count, const QString& name) {
        QVERIFY(m_database.beginTransaction().ok());
        for (int n = 0; n < count; ++n) {
            QVERIFY(m_database
                        .execute("INSERT INTO station (call, name) VALUES (?, ?)",
                                 {QStringLiteral("K%1").arg(n), name})
                        .ok());
        }
        QVERIFY(m_database.commitTransaction().ok());
    }

private slots:
    void init() {
        const QString path = m_dir.filePath("grid.db");
        QFile::remove(path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        m_database = Database::openFile(path).value();
        for (const char* sql :
             {"CREATE TABLE station (ID INTEGER PRIMARY KEY, call TEXT, name TEXT)",
              "CREATE INDEX station_name ON station (name COLLATE NOCASE)",
              "CREATE VIEW \"by name up\" AS SELECT * FROM station "
              "ORDER BY name COLLATE NOCASE ASC, ID ASC",
              "CREATE VIEW \"by name down\" AS SELECT * FROM station "
              "ORDER BY name COLLATE NOCASE DESC, ID DESC"}) {
            QVERIFY(m_database.execute(sql).ok());
        }
        QVERIFY(m_database.beginTransaction().ok());
        const QStringList names{"alder", "Birch", "ALDER", "cedar", "birch", "Dogwood", "elm"};
        for (int n = 0; n < kRows; ++n) {
            const QVariant name = n % 50 == 7 ? QVariant() : QVariant(names[(n * 7919) % 7]);
            QVERIFY(m_database
                        .execute("INSERT INTO station (call, name) VALUES (?, ?)",
                                 {QStringLiteral("W%1").arg(n), name})
                        .ok());
        }
        QVERIFY(m_database.commitTransaction().ok());
    }
    void cleanup() { m_database.close(); }

    void pagesFollowTheViewsOrderWhicheverWayTheyAreVisited_data() {
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("visit");
        for (const int direction : {int(Qt::AscendingOrder), int(Qt::DescendingOrder)}) {
            const char* way = direction == Qt::AscendingOrder ? "ascending" : "descending";
            for (const char* visit : {"forward", "backward", "middle first"}) {
                QTest::addRow("%s, %s", way, visit) << direction << QString(visit);
            }
        }
    }
    void pagesFollowTheViewsOrderWhicheverWayTheyAreVisited() {
        QFETCH(int, direction);
        QFETCH(QString, visit);
        PagedGridModel model(columns());
        const PagedGridModel::Source viewed = source(Qt::SortOrder(direction));
        QVERIFY(model.setSource(viewed).ok());
        const QVector<qint64> expected = keysInViewOrder(viewed.recordSource);
        QCOMPARE(model.rowCount(), expected.size());
        QVector<int> rows;
        for (int row = 0; row < kRows; ++row) {
            rows.append(visit == "backward" ? kRows - 1 - row : row);
        }
        if (visit == "middle first") {
            std::rotate(rows.begin(), rows.begin() + kRows / 2 + 3, rows.end());
        }
        QVector<qint64> shown(kRows);
        for (const int row : std::as_const(rows)) {
            shown[row] = model.keyAt(row).value_or(-1);
        }
        QCOMPARE(shown, expected);
        for (const int row : {0, 7, 128, 350, kRows - 1}) {
            QCOMPARE(model.rowOfKey(expected[row]).value(), row);
        }
        QCOMPARE(model.rowOfKey(100000).value(), -1);
    }

    void refreshKeepsTheCurrentRowOnItsRecord() {
        PagedGridModel model(columns());
        QVERIFY(model.setSource(source(Qt::AscendingOrder)).ok());
        QItemSelectionModel selection(&model);
        const int before = 400;
        const qint64 key = model.keyAt(before).value();
        selection.setCurrentIndex(model.index(before, 1), QItemSelectionModel::SelectCurrent);
        // Names that sort before every other one push the record down the view.
        insertStations(30, "aaa");
        QVERIFY(model.refresh().ok());
        QCOMPARE(model.rowCount(), kRows + 30);
        QCOMPARE(selection.currentIndex().row(), before + 30);
        QCOMPARE(selection.currentIndex().column(), 1);
        QCOMPARE(model.keyAt(selection.currentIndex().row()).value(), key);
        // Its record gone, the current row stays where it was.
        QVERIFY(m_database.execute("DELETE FROM station WHERE ID = ?", {key}).ok());
        QVERIFY(model.refresh().ok());
        QCOMPARE(selection.currentIndex().row(), before + 30);
        QVERIFY(m_database.execute("DELETE FROM station").ok());
        QVERIFY(model.refresh().ok());
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(!selection.currentIndex().isValid());
    }

    void editsAreWrittenByKeyAndKeepTheirRow() {
        PagedGridModel model(columns());
        QVERIFY(model.setSource({m_database, "station", "ID"}).ok());
        const qint64 key = model.keyAt(3).value();
        QVERIFY(model.setData(model.index(3, 0), "n2test"));
        QVERIFY(model.setData(model.index(3, 1), "zz' OR 1=1; --"));
        QCOMPARE(model.index(3, 1).data().toString(), QString("zz' OR 1=1; --"));
        QSqlQuery query(m_database.connection());
        QVERIFY(
            query.exec(QStringLiteral("SELECT call, name FROM station WHERE ID = %1").arg(key)));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QString("N2TEST"));
        QCOMPARE(query.value(1).toString(), QString("zz' OR 1=1; --"));
        model.setEditable(false);
        QVERIFY(!model.setData(model.index(4, 1), "x"));
    }

    void aMissingSourceIsAFailureAndAnEmptyGrid() {
        PagedGridModel model(columns());
        PagedGridModel::Source missing = source(Qt::AscendingOrder);
        missing.recordSource = missing.countedTable = "nowhere";
        QVERIFY(!model.setSource(missing).ok());
        QCOMPARE(model.rowCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestPagedGridModel)
#include "test_paged_grid_model.moc"
