#include "MasterDatabaseFixture.h"
#include "callsigns/MasterGridModel.h"
#include "callsigns/windows/CallmasterWindow.h"
#include "callsigns/windows/CallsignWindows.h"
#include "shell/windows/WindowRegistry.h"
#include "support/KeyedAnswer.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {
MasterRecord record(QString callsign, QString fname, QString location, QString state) {
    return {std::move(callsign), std::move(fname), std::move(location), std::move(state), {}};
}

// Answers the next modal question box with the given button.
void answerNextQuestion(QMessageBox::StandardButton answer) {
    QTimer::singleShot(0, [answer] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box->button(answer)->click();
        }
    });
}
} // namespace

class TestCallmasterWindow : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<MasterDatabaseFixture> m_fixture;
    QPointer<CallmasterWindow> m_window;

    QString current(const char* boxName) const {
        return m_window->findChild<QLineEdit*>(boxName)->text();
    }
    MasterGridModel* model() const { return m_window->findChild<MasterGridModel*>("Data1"); }
    QString outcomeText() const {
        const auto* box = m_window->findChild<QMessageBox*>("outcome");
        return box ? box->text() + " " + box->informativeText() : QString();
    }

private slots:
    void init() {
        m_fixture = std::make_unique<MasterDatabaseFixture>();
        m_fixture->insert({record("W1AW", "Hiram", "Newington", "CT"),
                           record("K1ABC", "Zed", "Augusta", "ME"),
                           record("N1%_", "Amy", "Boston", "MA")});
        m_window = new CallmasterWindow(m_fixture->store);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }
    void cleanup() {
        delete m_window;
        m_fixture.reset();
    }

    void opensOnTheCallsignOrder() {
        QCOMPARE(model()->viewName(), QString("qry:callsign:ascending"));
        QCOMPARE(model()->rowCount(), 3);
        QCOMPARE(current("Text1"), QString("K1ABC"));
        QCOMPARE(current("Text3"), QString("Augusta"));
    }

    void headerSortsAscendingFooterDescending_data() {
        QTest::addColumn<bool>("footer");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("firstCallsign");
        QTest::newRow("header call sign") << false << 0 << "qry:callsign:ascending"
                                          << "K1ABC";
        QTest::newRow("footer call sign") << true << 0 << "qry:callsign:descending"
                                          << "W1AW";
        QTest::newRow("header name") << false << 1 << "qry:fname:ascending"
                                     << "N1%_";
        QTest::newRow("header location") << false << 2 << "qry:location:ascending"
                                         << "K1ABC";
        QTest::newRow("footer location") << true << 2 << "qry:location:descending"
                                         << "W1AW";
        QTest::newRow("header state") << false << 3 << "qry:state:ascending"
                                      << "W1AW";
        QTest::newRow("footer state") << true << 3 << "qry:state:descending"
                                      << "K1ABC";
        // Comments sort nothing: the name order chosen before stays.
        QTest::newRow("header comments") << false << 4 << "qry:fname:descending"
                                         << "K1ABC";
        QTest::newRow("footer comments") << true << 4 << "qry:fname:descending"
                                         << "K1ABC";
    }
    void headerSortsAscendingFooterDescending() {
        QFETCH(bool, footer);
        QFETCH(int, column);
        QFETCH(QString, view);
        QFETCH(QString, firstCallsign);
        m_window->findChild<QPushButton*>("footer1")->click();
        QCOMPARE(model()->viewName(), QString("qry:fname:descending"));
        auto* grid = m_window->findChild<QTableView*>("TDBGrid1");
        if (footer) {
            m_window->findChild<QPushButton*>(QString("footer%1").arg(column))->click();
        } else {
            QHeaderView* header = grid->horizontalHeader();
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(column) + 5, 5));
        }
        QCOMPARE(model()->viewName(), view);
        QCOMPARE(grid->currentIndex().row(), 0);
        QCOMPARE(current("Text1"), firstCallsign);
    }

    void searchUpperCasesAndMovesToTheFirstMatch_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("callsign");
        QTest::newRow("inside the call sign") << "1a"
                                              << "1A"
                                              << "K1ABC";
        QTest::newRow("later in the order") << "w"
                                            << "W"
                                            << "W1AW";
        QTest::newRow("wildcards are literal") << "%_"
                                               << "%_"
                                               << "N1%_";
        QTest::newRow("no match stays on the first") << "zz"
                                                     << "ZZ"
                                                     << "K1ABC";
    }
    void searchUpperCasesAndMovesToTheFirstMatch() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, callsign);
        auto* grid = m_window->findChild<QTableView*>("TDBGrid1");
        grid->setCurrentIndex(model()->index(2, 0)); // the search starts from the first record
        auto* search = m_window->findChild<QLineEdit*>("Text5");
        QTest::keyClicks(search, typed);
        QCOMPARE(search->text(), shown);
        QCOMPARE(search->cursorPosition(), shown.size());
        QCOMPARE(current("Text1"), callsign);
    }

    void editsAreStoredAndKeepTheIndexInStep() {
        auto* callsignBox = m_window->findChild<QLineEdit*>("Text1");
        auto* nameBox = m_window->findChild<QLineEdit*>("Text2");
        callsignBox->setFocus();
        callsignBox->setText("k9new");
        nameBox->setFocus(); // leaving the box stores it
        nameBox->setText("Renamed");
        m_window->findChild<QLineEdit*>("Text3")->setFocus();
        QCOMPARE(m_fixture->store->callsignsContaining("K").value(), QStringList{"K9NEW"});
        QVERIFY(m_fixture->records().contains(record("K9NEW", "Renamed", "Augusta", "ME")));
    }

    void zapAsksFirst() {
        QAction* zap = m_window->findChild<QAction*>("menuzap");
        answerNextQuestion(QMessageBox::No);
        zap->trigger();
        QCOMPARE(m_fixture->records().size(), 3);
        QVERIFY(m_fixture->store->contains("W1AW").value());

        answerNextQuestion(QMessageBox::Yes);
        zap->trigger();
        QCOMPARE(m_fixture->records(), QList{MasterRecord{}});
        QCOMPARE(model()->rowCount(), 1);
        QVERIFY(!m_fixture->store->contains("W1AW").value());
    }

    void deleteKeyInTheGridDeletesTheNamedRecord() {
        m_fixture->insert({record("W1AW", "Second", "", "")}); // one station, two records
        m_fixture->store->forgetIndex();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        auto* grid = m_window->findChild<QTableView*>("TDBGrid1");
        QVERIFY(model()->refresh().ok());
        const QModelIndex hiram = model()->index(2, 1);
        QCOMPARE(hiram.data().toString(), QString("Hiram"));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(hiram).center());
        QCOMPARE(QApplication::focusWidget(), grid);

        KeyedAnswer no(Qt::Key_N);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QCOMPARE(no.asked(), QString("Delete the master record of W1AW (Hiram, Newington, CT)?"));
        QCOMPARE(m_fixture->records().size(), 4);
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        QCOMPARE(QApplication::focusWidget(), grid);

        KeyedAnswer yes(Qt::Key_Y);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QVERIFY(!yes.asked().isEmpty());
        QVERIFY(!m_fixture->records().contains(record("W1AW", "Hiram", "Newington", "CT")));
        QCOMPARE(model()->rowCount(), 3);
        QCOMPARE(current("Text2"), QString("Second")); // the grid stays on that row
        // The other record of the station keeps it in the net window's match list.
        QCOMPARE(m_fixture->store->callsignsContaining("W1").value(), QStringList{"W1AW"});
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));

        KeyedAnswer again(Qt::Key_Y);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QVERIFY(!again.asked().isEmpty());
        QVERIFY(!m_fixture->store->contains("W1AW").value());
        QVERIFY(m_fixture->store->callsignsContaining("W1").value().isEmpty());
    }

    void deleteInABoundBoxDeletesText() {
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        auto* nameBox = m_window->findChild<QLineEdit*>("Text2");
        QTest::mouseClick(nameBox, Qt::LeftButton, {}, QPoint(2, nameBox->height() / 2));
        QCOMPARE(QApplication::focusWidget(), nameBox);
        KeyedAnswer watcher(Qt::Key_N);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QCoreApplication::processEvents();
        QCOMPARE(watcher.asked(), QString());
        QCOMPARE(nameBox->text(), QString("ed"));
        QCOMPARE(m_fixture->records().size(), 3);
    }

    void storeDeletesOnlyTheRecordItWasAskedFor() {
        const auto key = m_fixture->store->firstKeyContaining("qry:callsign:ascending", "K1ABC");
        QVERIFY(key.ok() && key.value());
        QCOMPARE(m_fixture->store->remove(*key.value(), "W1AW").value(), false);
        QCOMPARE(m_fixture->store->remove(*key.value(), "k1abc").value(), true);
        QCOMPARE(m_fixture->store->remove(*key.value(), "K1ABC").value(), false); // gone already
        QVERIFY(!m_fixture->store->contains("K1ABC").value());
    }

    void importShowsWhatItDidAndRefreshesTheGrid() {
        m_fixture->writeFile("in.csv", "\"K2NEW\",\"Lee\",\"Ville\",VT,\"\"\r\n"
                                       "\"w1aw\",\"Dup\",\"\",,\"\"\r\n");
        QSignalSpy finished(m_window.data(), &CallmasterWindow::importFinished);
        m_window->importFile(m_fixture->filePath("in.csv"));
        QVERIFY(finished.wait(120000));
        QCOMPARE(outcomeText(),
                 QString("Importing Callsign Records Complete! 1 records added, 1 skipped."));
        QCOMPARE(model()->rowCount(), 4);
        QCOMPARE(m_fixture->store->callsignsContaining("2NE").value(), QStringList{"K2NEW"});
        QVERIFY(m_window->findChild<QTableView*>("TDBGrid1")->isVisible());
        QVERIFY(!m_window->findChild<QWidget*>("Label3")->isVisible());
    }

    void exportFollowsTheChosenOrder() {
        m_window->sortByFooter(0);
        m_window->exportFile(m_fixture->filePath("out.csv"));
        QCOMPARE(outcomeText(), QString("Exporting Callsign Records Complete! 3 records written."));
        QCOMPARE(m_fixture->readFile("out.csv"),
                 QByteArray("\"W1AW\",\"Hiram\",\"Newington\",CT,\"\"\r\n"
                            "\"N1%_\",\"Amy\",\"Boston\",MA,\"\"\r\n"
                            "\"K1ABC\",\"Zed\",\"Augusta\",ME,\"\"\r\n"));
    }

    void registryShowsOneWindowOnTheDataFolder() {
        registerCallsignWindows();
        QWidget* first = WindowRegistry::instance().show("callmaster");
        QVERIFY(first);
        QCOMPARE(first->objectName(), QString("callmaster"));
        QCOMPARE(first->windowTitle(),
                 QString("Edit MasterCall Database - Click headers/footers to sort."));
        QCOMPARE(WindowRegistry::instance().show("callmaster"), first);
        QCOMPARE(first->findChild<MasterGridModel*>("Data1")->rowCount(), 3);
        const auto shared = MasterCallsignStore::shared(m_fixture->path());
        QVERIFY(shared.ok());
        QCOMPARE(shared.value()->callsignsContaining("1").value(),
                 (QStringList{"K1ABC", "N1%_", "W1AW"}));
        WindowRegistry::instance().resetForTests();
    }
};

QTEST_MAIN(TestCallmasterWindow)
#include "test_callmaster_window.moc"
