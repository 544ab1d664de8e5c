#include "NetTestFixture.h"
#include "net/NetFolderFiles.h"
#include "net/NetLogModel.h"
#include "net/windows/NetWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>

class TestNetWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<NetTestFixture> m_fixture;
    QString m_folder;

    NetWindow* openNetWindow() {
        return qobject_cast<NetWindow*>(
            WindowRegistry::instance().show(QStringLiteral("quillrun")));
    }
    static void press(NetWindow* window, const QString& control) {
        if (auto* button = window->findChild<QPushButton*>(control)) {
            QVERIFY2(button->isEnabled(), qPrintable(control));
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            auto* item = window->findChild<QAction*>(control);
            QVERIFY2(item && item->isEnabled(), qPrintable(control));
            item->trigger();
        }
    }
    static QString enabledStates(NetWindow* window) {
        QString states;
        for (const char* name : {"Command5", "Command1", "Command6", "Command2"}) {
            states += window->findChild<QPushButton*>(QString::fromLatin1(name))->isEnabled()
                          ? QLatin1Char('1')
                          : QLatin1Char('0');
        }
        for (const char* name : {"closenetmenu", "unlocknetmenu"}) {
            states += window->findChild<QAction*>(QString::fromLatin1(name))->isEnabled()
                          ? QLatin1Char('1')
                          : QLatin1Char('0');
        }
        for (const char* name : {"options", "TDBGrid1"}) {
            states += window->findChild<QWidget*>(QString::fromLatin1(name))->isEnabled()
                          ? QLatin1Char('1')
                          : QLatin1Char('0');
        }
        return states;
    }
    static QString text(NetWindow* window, const char* label) {
        return window->findChild<QLabel*>(QString::fromLatin1(label))->text();
    }

private slots:
    void init() {
        m_fixture = std::make_unique<NetTestFixture>();
        m_folder = m_fixture->createNet();
        QVERIFY(!m_folder.isEmpty());
    }
    void cleanup() { m_fixture.reset(); }

    void commandsFollowTheStateTable_data() {
        QTest::addColumn<QStringList>("presses");
        // Start, Add, End, Close button, Close menu, Unlock menu, options box, grid
        QTest::addColumn<QString>("states");
        QTest::addColumn<QString>("lockCaption");
        QTest::addColumn<int>("startEndLines");
        QTest::newRow("opened") << QStringList{} << "10011011"
                                << "&Lock Net" << 0;
        QTest::newRow("started") << QStringList{"Command5"} << "01100011"
                                 << "&Lock Net" << 1;
        QTest::newRow("ended") << QStringList{"Command5", "Command6"} << "10011011"
                               << "&Lock Net" << 2;
        QTest::newRow("started again")
            << QStringList{"Command5", "Command6", "Command5"} << "01100011"
            << "&Lock Net" << 3;
        QTest::newRow("locked") << QStringList{"Command8"} << "00011100"
                                << "Locked!" << 0;
        QTest::newRow("locked while started") << QStringList{"Command5", "Command8"} << "00011100"
                                              << "Locked!" << 1;
        QTest::newRow("unlocked") << QStringList{"Command8", "unlocknetmenu"} << "10011011"
                                  << "&Lock Net" << 0;
    }
    void commandsFollowTheStateTable() {
        QFETCH(QStringList, presses);
        QFETCH(QString, states);
        QFETCH(QString, lockCaption);
        QFETCH(int, startEndLines);
        NetWindow* window = openNetWindow();
        QVERIFY(window);
        for (const QString& control : presses) {
            press(window, control);
        }
        QCOMPARE(enabledStates(window), states);
        QCOMPARE(window->findChild<QPushButton*>(QStringLiteral("Command8"))->text(), lockCaption);
        QCOMPARE(QFileInfo(m_folder + QStringLiteral("start.net")).size(), startEndLines * 128);
        QCOMPARE(window->findChild<QAction*>(QStringLiteral("unlocknetmenu"))->isEnabled(),
                 lockCaption == QLatin1String("Locked!"));
    }

    void captionKeepsTheFirstStart() {
        NetWindow* window = openNetWindow();
        QCOMPARE(window->windowTitle(), QStringLiteral("Quillrun   Version:2.2.9     "));
        press(window, QStringLiteral("Command5"));
        const QString firstStart = *NetFolderFiles(m_folder).readStartLine();
        m_fixture->clock().advanceSeconds(3600);
        press(window, QStringLiteral("Command6"));
        press(window, QStringLiteral("Command5"));
        QCOMPARE(window->windowTitle(),
                 QStringLiteral("Quillrun   Version:2.2.9     ") + firstStart);
    }

    void aLockedNetReopensLockedAndRefusesChanges() {
        NetWindow* window = openNetWindow();
        press(window, QStringLiteral("Command8"));
        window->close();
        QTRY_VERIFY(WindowRegistry::instance().find(QStringLiteral("quillrun")) == nullptr);
        QVERIFY(NetTestFixture::launcherVisible());

        window = openNetWindow();
        QVERIFY(window);
        QCOMPARE(window->findChild<QPushButton*>(QStringLiteral("Command8"))->text(),
                 QStringLiteral("Locked!"));
        QCOMPARE(enabledStates(window), QStringLiteral("00011100"));
        QVERIFY(!(window->logModel()->flags(window->logModel()->index(0, 0)) & Qt::ItemIsEditable));
    }

    void opensAndClosesAroundTheLauncher() {
        NetWindow* window = openNetWindow();
        QVERIFY(window->isVisible());
        QVERIFY(!NetTestFixture::launcherVisible());
        auto* grid = window->findChild<QTableView*>(QStringLiteral("TDBGrid1"));
        QCOMPARE(grid->model()->columnCount(), 18);
        QCOMPARE(text(window, "gridCaption"), QStringLiteral("Drill"));
        grid->horizontalHeader()->resizeSection(NetLogModel::Name, 217);
        grid->horizontalHeader()->moveSection(NetLogModel::Comment, 0);

        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(WindowRegistry::instance().find(QStringLiteral("quillrun")) == nullptr);
        QVERIFY(NetTestFixture::launcherVisible());
        QVERIFY(QFile::exists(m_folder + QStringLiteral("ql.lof")));

        window = openNetWindow();
        grid = window->findChild<QTableView*>(QStringLiteral("TDBGrid1"));
        QCOMPARE(grid->horizontalHeader()->sectionSize(NetLogModel::Name), 217);
        QCOMPARE(grid->horizontalHeader()->logicalIndex(0), int(NetLogModel::Comment));
    }

    void showsTheNetSettings_data() {
        QTest::addColumn<bool>("withFiles");
        QTest::addColumn<QString>("netControl");
        QTest::addColumn<QString>("frequency");
        QTest::addColumn<QString>("clockLabel");
        QTest::newRow("UTC net with its files") << true << "K1NCS"
                                                << "146.520"
                                                << "UTC:";
        QTest::newRow("small files missing") << false << "N0OP"
                                             << ""
                                             << "LOCAL:";
    }
    void showsTheNetSettings() {
        QFETCH(bool, withFiles);
        QFETCH(QString, netControl);
        QFETCH(QString, frequency);
        QFETCH(QString, clockLabel);
        const NetFolderFiles files(m_folder);
        if (withFiles) {
            QVERIFY(files.writeTimeSetting(QStringLiteral("1")));
            QVERIFY(files.writeFirstNetControl({QStringLiteral("k1ncs"), QStringLiteral("x")}));
            QVERIFY(files.writeFrequency(QStringLiteral("146.520, PL 100")));
        }
        NetWindow* window = openNetWindow();
        QVERIFY(window);
        QCOMPARE(text(window, "ncs"), netControl);
        QCOMPARE(text(window, "ff"), frequency);
        QCOMPARE(text(window, "Label9"), clockLabel);
        const QDateTime now =
            withFiles ? m_fixture->clock().utcNow() : m_fixture->clock().localNow();
        QCOMPARE(text(window, "curtime"), now.time().toString(QStringLiteral("HH:mm:ss")));
        auto* timer = window->findChild<QTimer*>(QStringLiteral("Timer1"));
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 1000);
        QCOMPARE(enabledStates(window), QStringLiteral("10011011"));
        for (const char* name : {"net.inf", "ncs.net", "start.net", "net.lck"}) {
            QVERIFY(QFile::exists(m_folder + QString::fromLatin1(name)));
        }
    }

    void aNetLogThatCannotBeOpenedKeepsTheLauncher_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("present");
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("not a database") << QByteArray("this is no database file") << true;
    }
    void aNetLogThatCannotBeOpenedKeepsTheLauncher() {
        QFETCH(QByteArray, content);
        QFETCH(bool, present);
        const QString log = m_folder + QStringLiteral("net.mdb");
        QFile::remove(log);
        if (present) {
            QFile file(log);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        QVERIFY(openNetWindow() == nullptr);
        QVERIFY(NetTestFixture::shownProblem().contains(QStringLiteral("net.mdb")));
        QVERIFY(NetTestFixture::launcherVisible());
        QCOMPARE(QFile::exists(log), present);
        if (present) {
            QFile file(log);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), content);
        }
    }

    // After Lock or Unlock the net is read again; when that fails the window has no session,
    // and its commands and the question on closing must not reach for one.
    void aWindowWithoutItsNetTakesNoSessionCommands() {
        QVERIFY(QFile::remove(m_folder + QStringLiteral("net.mdb")));
        NetWindow window;
        QVERIFY(!window.loadError().isEmpty());
        window.startNet();
        window.endNet();
        window.lockNet();
        window.unlockNet();
        QVERIFY(window.agreesToClose());
        QCOMPARE(QFileInfo(m_folder + QStringLiteral("start.net")).size(), 0);
    }

    void optionCheckBoxesFollowTheSettingAndThePreferences() {
        SharedState::instance().Settings.checkboxes = 1;
        NetWindow* window = openNetWindow();
        const QStringList names{"emergencya", "prioritya", "traffica", "welfarea", "informala",
                                "qrpa",       "mobilea",   "mma",      "inouta"};
        for (const QString& name : names) {
            QVERIFY2(window->findChild<QCheckBox*>(name)->isEnabled(), qPrintable(name));
        }
        // The preferences reach the window by the slot's name.
        QVERIFY(
            QMetaObject::invokeMethod(window, "setOptionCheckBoxesEnabled", Q_ARG(bool, false)));
        for (const QString& name : names) {
            QVERIFY2(!window->findChild<QCheckBox*>(name)->isEnabled(), qPrintable(name));
        }
    }

    void theCommentButtonNamesTheStation() {
        NetWindow* window = openNetWindow();
        CheckInForm form;
        form.callsign = QStringLiteral("N2TEST ");
        QVERIFY(window->store()->addCheckIn(form, QStringLiteral("19:00:00")).ok());
        QSignalSpy requested(window, &NetWindow::commentRequested);
        window->openCommentFor(0);
        QCOMPARE(requested.size(), 1);
        QCOMPARE(requested.at(0).at(0).toString(), QStringLiteral("N2TEST"));
        QCOMPARE(SharedState::instance().CommentCall, QStringLiteral("N2TEST"));
    }
};

QTEST_MAIN(TestNetWindow)
#include "test_net_window.moc"
