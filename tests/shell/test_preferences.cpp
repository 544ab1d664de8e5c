#include "shell/AppFolders.h"
#include "shell/FixedRecordFile.h"
#include "shell/MessageNumberFile.h"
#include "shell/OperatorSettings.h"
#include "shell/SharedState.h"
#include "shell/windows/Preferences.h"
#include "shell/windows/WindowRegistry.h"
#include "support/ProgramFolder.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Stands in for the net window: the preferences reach it only through this slot's name.
class NetWindowStandIn : public QWidget {
    Q_OBJECT
public:
    int calls = 0;
    bool enabled = false;
public slots:
    void setOptionCheckBoxesEnabled(bool on) {
        ++calls;
        enabled = on;
    }
};

class TestPreferences : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_home;

    static QString settingsFile() { return AppFolders::dataFile(QStringLiteral("quillrun.inf")); }
    Preferences* openPreferences() {
        return qobject_cast<Preferences*>(WindowRegistry::instance().show(QStringLiteral("prefs")));
    }
    template <typename Control> static Control* control(QWidget* window, const char* name) {
        return window->findChild<Control*>(QString::fromLatin1(name));
    }

private slots:
    void init() {
        m_home = std::make_unique<ProgramFolder>();
        SharedState::resetForTests();
        WindowRegistry::instance().resetForTests();
        WindowRegistry::instance().registerKind(QStringLiteral("prefs"),
                                                [] { return new Preferences; });
        OperatorSettings stored;
        stored.splash = QStringLiteral("0");
        stored.callsign = QStringLiteral("N0OP");
        stored.name = QStringLiteral("Pat");
        stored.location = QStringLiteral("Millhaven,NH");
        stored.checkboxes = 1;
        QVERIFY(stored.save(settingsFile()));
        QVERIFY(MessageNumberFile(MessageNumberFile::defaultPath()).write(41));
    }
    void cleanup() { WindowRegistry::instance().resetForTests(); }

    void showsTheStoredSettings() {
        Preferences* window = openPreferences();
        QCOMPARE(control<QLineEdit>(window, "Text1")->text(), QStringLiteral("N0OP"));
        QCOMPARE(control<QLineEdit>(window, "Text2")->text(), QStringLiteral("Pat"));
        QCOMPARE(control<QLineEdit>(window, "Text3")->text(), QStringLiteral("Millhaven,NH"));
        QCOMPARE(control<QLineEdit>(window, "Text4")->text(), QStringLiteral("41"));
        QCOMPARE(control<QCheckBox>(window, "splash")->checkState(), Qt::Unchecked);
        QVERIFY(control<QCheckBox>(window, "Checkboxes")->isChecked());
        QVERIFY(!control<QCheckBox>(window, "spacetab")->isChecked());
    }

    void savesWhatWasTyped_data() {
        QTest::addColumn<QString>("typedNumber");
        QTest::addColumn<int>("storedNumber");
        QTest::newRow("number") << "120" << 120;
        QTest::newRow("leading number") << "12abc" << 12;
        QTest::newRow("not a number") << "abc" << 0;
    }
    void savesWhatWasTyped() {
        QFETCH(QString, typedNumber);
        QFETCH(int, storedNumber);
        Preferences* window = openPreferences();
        auto* callsign = control<QLineEdit>(window, "Text1");
        callsign->clear();
        QTest::keyClicks(callsign, QStringLiteral("kb1abcdefghijklmnop"));
        QCOMPARE(callsign->text(), QStringLiteral("KB1ABCDEFGHIJKLMNOP"));
        control<QLineEdit>(window, "Text4")->setText(typedNumber);
        control<QCheckBox>(window, "spacetab")->setChecked(true);
        control<QCheckBox>(window, "splash")->setChecked(true);
        QTest::mouseClick(control<QPushButton>(window, "Command1"), Qt::LeftButton);

        const OperatorSettings saved = OperatorSettings::load(settingsFile());
        QCOMPARE(saved.callsign, QStringLiteral("KB1ABCDEFGHIJKLMNOP"));
        QCOMPARE(saved.splash, QStringLiteral("1"));
        QCOMPARE(saved.spacetab, qint16(1));
        QCOMPARE(saved.name, QStringLiteral("Pat"));
        QCOMPARE(MessageNumberFile(MessageNumberFile::defaultPath()).read(), qint16(storedNumber));
        QCOMPARE(SharedState::instance().OperatorCall, QStringLiteral("KB1ABCDEFGHIJKL"));
        QTRY_VERIFY(WindowRegistry::instance().find(QStringLiteral("prefs")) == nullptr);
    }

    void aNumberBeyondSixteenBitsIsRefusedAndNothingSaved() {
        Preferences* window = openPreferences();
        control<QLineEdit>(window, "Text2")->setText(QStringLiteral("Changed"));
        control<QLineEdit>(window, "Text4")->setText(QStringLiteral("40000"));
        QVERIFY(!window->save());
        QVERIFY(window->isVisible());
        QCOMPARE(OperatorSettings::load(settingsFile()).name, QStringLiteral("Pat"));
        QCOMPARE(MessageNumberFile(MessageNumberFile::defaultPath()).read(), qint16(41));
    }

    void savingSetsTheOpenNetWindowsOptionCheckBoxes_data() {
        QTest::addColumn<bool>("checked");
        QTest::newRow("checked") << true;
        QTest::newRow("unchecked") << false;
    }
    void savingSetsTheOpenNetWindowsOptionCheckBoxes() {
        QFETCH(bool, checked);
        auto* netWindow = new NetWindowStandIn;
        WindowRegistry::instance().registerKind(QStringLiteral("quillrun"),
                                                [netWindow] { return netWindow; });
        WindowRegistry::instance().show(QStringLiteral("quillrun"));
        Preferences* window = openPreferences();
        control<QCheckBox>(window, "Checkboxes")->setChecked(checked);
        QVERIFY(window->save());
        QCOMPARE(netWindow->calls, 1);
        QCOMPARE(netWindow->enabled, checked);
        QCOMPARE(OperatorSettings::load(settingsFile()).checkboxes, qint16(checked ? 1 : 0));
    }
};

QTEST_MAIN(TestPreferences)
#include "test_preferences.moc"
