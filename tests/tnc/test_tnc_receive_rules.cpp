#include "tnc/TncReceiveRules.h"

#include <QTest>

// What bytes from the TNC make of the terminal pane.
class TestTncReceiveRules : public QObject {
    Q_OBJECT

    static QString received(QString pane, const QByteArray& bytes) {
        TncReceiveRules::edit(pane.size(), bytes).applyTo(pane);
        return pane;
    }

private slots:
    void editsThePane_data() {
        QTest::addColumn<QString>("pane");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "cmd:" << QByteArray("OK") << "cmd:OK";
        QTest::newRow("backspace takes back") << "" << QByteArray("AB\bC") << "AC";
        QTest::newRow("leading backspace erases pane") << "XY" << QByteArray("\bZ") << "XZ";
        QTest::newRow("two leading backspaces") << "XYZ" << QByteArray("\b\bQ") << "XQ";
        QTest::newRow("backspaces past received") << "XY" << QByteArray("A\b\b") << "X";
        QTest::newRow("leading backspace empty pane") << "" << QByteArray("\bA") << "A";
        QTest::newRow("more backspaces than pane") << "X" << QByteArray("\b\b\b") << "";
        QTest::newRow("crlf one break") << "a" << QByteArray("b\r\nc") << "ab\nc";
        QTest::newRow("lone lf dropped") << "a" << QByteArray("b\nc") << "abc";
        QTest::newRow("lone cr breaks") << "a" << QByteArray("b\rc") << "ab\nc";
        QTest::newRow("backspace over lf") << "" << QByteArray("a\n\bb") << "ab";
        QTest::newRow("tab kept") << "" << QByteArray("a\tb") << "a\tb";
        QTest::newRow("controls shown")
            << "" << QByteArray("\x01\x07\x1b[0m\x7f", 7) << "^A^G^[[0m^?";
        QTest::newRow("nul shown") << "" << QByteArray("a\0b", 3) << "a^@b";
        QTest::newRow("windows-1252")
            << "" << QByteArray("\x80 caf\xe9") << QStringLiteral("€ café");
        QTest::newRow("unassigned byte") << "" << QByteArray("\x81") << QStringLiteral("\uFFFD");
    }
    void editsThePane() {
        QFETCH(QString, pane);
        QFETCH(QByteArray, bytes);
        QTEST(received(pane, bytes), "expected");
    }

    void holdsThePaneToItsLimit_data() {
        QTest::addColumn<int>("paneLength");
        QTest::addColumn<int>("keptBeforeNewText");
        QTest::newRow("at limit") << 16000 << 16000;
        QTest::newRow("one past") << 16001 << 11905;
    }
    void holdsThePaneToItsLimit() {
        QFETCH(int, paneLength);
        QFETCH(int, keptBeforeNewText);
        QString pane;
        for (int index = 0; index < paneLength; ++index) {
            pane.append(QChar(u'a' + index % 26));
        }
        const QString after = received(pane, QByteArray("\bZ"));
        QCOMPARE(after.size(), keptBeforeNewText);
        QCOMPARE(after.chopped(1), pane.right(keptBeforeNewText).chopped(1));
        QVERIFY(after.endsWith(QLatin1Char('Z')));
    }

    void logsTextWithCrLf() {
        const TncPaneEdit edit = TncReceiveRules::edit(0, QByteArray("caf\xe9\r\nok\r"));
        QCOMPARE(edit.logBytes(), QByteArray("caf\xe9\r\nok\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestTncReceiveRules)
#include "test_tnc_receive_rules.moc"
