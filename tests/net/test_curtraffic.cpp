#include "CheckInFixture.h"
#include "net/TrafficHeldModel.h"
#include "net/windows/CurrentTrafficWindow.h"

#include <QTableView>
#include <QtTest>

namespace {
void addTraffic(const Database& database, const QString& from, const QString& rank) {
    QSqlQuery query(database.connection());
    query.prepare(QStringLiteral("INSERT INTO query1 (callsignfrom, \"traffic#\", goingto, "
                                 "\"priority#\") VALUES (?, '1', 'BOSTON', ?)"));
    query.addBindValue(from);
    query.addBindValue(rank);
    QVERIFY(query.exec());
}
} // namespace

class CurrentTrafficTest : public QObject {
    Q_OBJECT

private slots:
    void precedenceColumnShowsTheWordOfTheRank_data() {
        QTest::addColumn<QString>("rank");
        QTest::addColumn<QString>("shown");
        QTest::newRow("1") << "1"
                           << "EMERGENCY";
        QTest::newRow("2") << "2"
                           << "Priority";
        QTest::newRow("3") << "3"
                           << "Welfare";
        QTest::newRow("4") << "4"
                           << "Routine";
        QTest::newRow("blank") << ""
                               << "";
    }
    void precedenceColumnShowsTheWordOfTheRank() {
        QFETCH(QString, rank);
        QFETCH(QString, shown);
        CheckInFixture net;
        addTraffic(net.inNetTraffic, "W1AW", rank);
        TrafficHeldModel model;
        model.setDatabase(net.inNetTraffic);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.index(0, TrafficHeldModel::Precedence).data().toString(), shown);
    }

    void windowListsTheNetsTrafficUnderItsCaptions() {
        CheckInFixture net;
        addTraffic(net.inNetTraffic, "W1AW", "4");
        CurrentTrafficWindow window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Traffic Held"));
        auto* grid = window.findChild<QTableView*>(QStringLiteral("TDBGrid1"));
        QStringList captions;
        for (int column = 0; column < grid->model()->columnCount(); ++column) {
            captions << grid->model()->headerData(column, Qt::Horizontal).toString();
        }
        QCOMPARE(captions, (QStringList{"From Callsign", "#", "Precedence", "Destination",
                                        "Passed To", "Passed"}));
        QCOMPARE(grid->model()->index(0, 0).data().toString(), QStringLiteral("W1AW"));
    }

    void editsAreStoredAndDestinationOrPassedReadTheListAgain_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("readAgain");
        QTest::newRow("passed ticked")
            << int(TrafficHeldModel::Passed) << QVariant::fromValue(Qt::Checked)
            << int(Qt::CheckStateRole) << "passed"
            << "1" << true;
        QTest::newRow("destination") << int(TrafficHeldModel::Destination) << QVariant("ALBANY")
                                     << int(Qt::EditRole) << "goingto"
                                     << "ALBANY" << true;
        QTest::newRow("passed to, in capitals")
            << int(TrafficHeldModel::PassedTo) << QVariant("k1abc") << int(Qt::EditRole)
            << "passedto"
            << "K1ABC" << false;
    }
    void editsAreStoredAndDestinationOrPassedReadTheListAgain() {
        QFETCH(int, column);
        QFETCH(QVariant, value);
        QFETCH(int, role);
        QFETCH(QString, field);
        QFETCH(QString, stored);
        QFETCH(bool, readAgain);
        CheckInFixture net;
        addTraffic(net.inNetTraffic, "W1AW", "4");
        TrafficHeldModel model;
        model.setDatabase(net.inNetTraffic);
        addTraffic(net.inNetTraffic, "N2TEST", "1"); // written elsewhere since the list was read

        QVERIFY(model.setData(model.index(0, column), value, role));
        const auto rows = CheckInFixture::rows(net.inNetTraffic,
                                               QStringLiteral("SELECT * FROM query1 ORDER BY ID"));
        QCOMPARE(rows[0].value(field).toString(), stored);
        QTest::qWait(20);
        QCOMPARE(model.rowCount(), readAgain ? 2 : 1);
    }

    void netWithoutTrafficListShowsAnEmptyWindow() {
        CheckInFixture net;
        net.inNetTraffic.close();
        QVERIFY(QFile::remove(net.netFolder() + QStringLiteral("nettrfc.mdb")));
        CurrentTrafficWindow window;
        QCOMPARE(window.model()->rowCount(), 0);
        QVERIFY(!window.model()->setData(window.model()->index(0, 0), "X"));
    }
};

QTEST_MAIN(CurrentTrafficTest)
#include "test_curtraffic.moc"
