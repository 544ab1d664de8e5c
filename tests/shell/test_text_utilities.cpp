#include "shell/TextUtilities.h"

#include <QDir>
#include <QTest>

class TextUtilitiesTest : public QObject {
    Q_OBJECT

private slots:
    void wordCount_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("words");
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("only blanks") << QStringLiteral("   ") << 0;
        QTest::newRow("four words, single blanks") << QStringLiteral("QTC ONE TWO THREE") << 4;
        QTest::newRow("one word with blanks around") << QStringLiteral("  ARL  ") << 1;
        QTest::newRow("last word without a blank") << QStringLiteral("HAPPY BIRTHDAY") << 2;
        QTest::newRow("tabs and line ends separate")
            << QStringLiteral("ONE\tTWO\r\nTHREE\nFOUR") << 4;
        QTest::newRow("control characters separate") << QStringLiteral("A\x01"
                                                                       "B\x1F"
                                                                       "C")
                                                     << 3;
        QTest::newRow("punctuation is part of a word") << QStringLiteral("X-RAY 73.") << 2;
        QTest::newRow("accented letters count") << QString::fromUtf8("café noël") << 2;
    }
    void wordCount() {
        QFETCH(QString, text);
        QFETCH(int, words);
        QCOMPARE(WordCount(text), words);
    }

    void netNameOf_data() {
        const QString separator = QDir::separator();
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::newRow("net under the nets folder")
            << QStringLiteral("/home/op/nets/Tuesday ARES/") << QStringLiteral("Tuesday ARES");
        QTest::newRow("folder under the root")
            << QStringLiteral("/drill/") << QStringLiteral("drill");
        QTest::newRow("platform separator")
            << QStringLiteral("nets%1Sunday%1").arg(separator) << QStringLiteral("Sunday");
        QTest::newRow("no trailing separator")
            << QStringLiteral("/nets/Skywarn") << QStringLiteral("Skywarn");
        QTest::newRow("root only") << QStringLiteral("/") << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void netNameOf() {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QCOMPARE(NetNameOf(folder), name);
    }

    void versionKeyRunsTheNumbersTogether() {
        const QStringList parts = versionText().split(u'.');
        QCOMPARE(parts.size(), 3);
        QCOMPARE(versionKey(), parts.join(QString()));
    }
};

QTEST_GUILESS_MAIN(TextUtilitiesTest)
#include "test_text_utilities.moc"
