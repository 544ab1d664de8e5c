#include "shell/ProgramCommandLine.h"

#include <QTest>

class ProgramCommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void answersVersionAndHelpOnly_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QString>("startOfText");
        QTest::newRow("no options") << QStringList{"quillrun"} << false << "";
        QTest::newRow("Qt's own options")
            << QStringList{"quillrun", "-platform", "offscreen"} << false << "";
        QTest::newRow("version") << QStringList{"quillrun", "--version"} << true
                                 << "quillrun 2.2.9\n";
        QTest::newRow("short version")
            << QStringList{"quillrun", "-v"} << true << "quillrun 2.2.9\n";
        QTest::newRow("help") << QStringList{"quillrun", "--help"} << true
                              << "Usage: quillrun [--version] [--help]\n";
        QTest::newRow("help among others")
            << QStringList{"quillrun", "-platform", "xcb", "-h"} << true << "Usage: quillrun";
    }
    void answersVersionAndHelpOnly() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, answered);
        QFETCH(QString, startOfText);
        const auto answer =
            ProgramCommandLine::answer(arguments, QStringLiteral("quillrun"),
                                       QStringLiteral("2.2.9"), QStringLiteral("Net control."));
        QCOMPARE(answer.has_value(), answered);
        if (answer) {
            QVERIFY2(answer->text.startsWith(startOfText), qPrintable(answer->text));
            QCOMPARE(answer->exitCode, 0);
        }
    }
};

QTEST_GUILESS_MAIN(ProgramCommandLineTest)
#include "test_program_command_line.moc"
