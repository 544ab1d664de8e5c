#include "callsigns/CallsignIndex.h"

#include <QRandomGenerator>
#include <QtTest>
#include <algorithm>

class TestCallsignIndex : public QObject {
    Q_OBJECT

private:
    static QStringList bruteForce(const QStringList& callsigns, const QString& text) {
        QStringList matches;
        for (const QString& callsign : callsigns) {
            if (!callsign.isEmpty() && callsign.toUpper().contains(text.toUpper())) {
                matches.append(callsign.toUpper());
            }
        }
        matches.sort();
        matches.removeDuplicates();
        return matches;
    }

    static CallsignIndex indexOf(const QStringList& callsigns) {
        CallsignIndex index;
        for (const QString& callsign : callsigns) {
            index.add(callsign);
        }
        return index;
    }

private slots:
    void matchesLiterallyAndSorted_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("two characters anywhere")
            << "K1" << QStringList{"AK1A", "K1ABC", "W1K1", "WK1Z"};
        QTest::newRow("typed in lower case") << "k1a" << QStringList{"AK1A", "K1ABC"};
        QTest::newRow("one character") << "Z" << QStringList{"WK1Z"};
        QTest::newRow("longer than any") << "K1ABCD" << QStringList{};
        QTest::newRow("percent is literal") << "%" << QStringList{"N1%X"};
        QTest::newRow("underscore is literal") << "_" << QStringList{"N1_Y"};
        QTest::newRow("quote is literal") << "'Q" << QStringList{"N1'Q"};
        QTest::newRow("backslash is literal") << "\\" << QStringList{"N1\\B"};
        QTest::newRow("empty text lists nothing") << "" << QStringList{};
    }
    void matchesLiterallyAndSorted() {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        const CallsignIndex index =
            indexOf({"wk1z", "K1ABC", "W1K1", "AK1A", "N1%X", "N1_Y", "N1'Q", "N1\\B", "", "K2"});
        QCOMPARE(index.matching(text), expected);
    }

    void limitKeepsTheFirstInOrder() {
        const CallsignIndex index = indexOf({"K1C", "K1A", "K1B"});
        QCOMPARE(index.matching("K1", 2), (QStringList{"K1A", "K1B"}));
    }

    void staysInStepWithEdits() {
        CallsignIndex index = indexOf({"K1ABC", "K1ABC", "W1AW"});
        index.remove("k1abc");
        QVERIFY2(index.contains("K1ABC"), "a second record still holds the call sign");
        index.remove("K1ABC");
        QVERIFY(!index.contains("K1ABC"));
        QCOMPARE(index.matching("K1"), QStringList{});
        index.remove("W1AW");
        index.add("K1AW");
        QCOMPARE(index.matching("1A"), QStringList{"K1AW"});
        index.add("k1abc");
        QCOMPARE(index.matching("K1"), (QStringList{"K1ABC", "K1AW"}));
        QCOMPARE(index.size(), 2);
        index.clear();
        QCOMPARE(index.matching("K"), QStringList{});
        QCOMPARE(index.size(), 0);
    }

    // Many random edits cross the point where pending call signs are merged into the sorted
    // part; every query must still agree with a plain scan.
    void agreesWithAScanThroughManyEdits() {
        QRandomGenerator random(4242);
        const QString alphabet = QStringLiteral("AKNW0129");
        QStringList stored;
        CallsignIndex index;
        for (int step = 0; step < 20000; ++step) {
            if (!stored.isEmpty() && random.bounded(4) == 0) {
                const QString removed = stored.takeAt(random.bounded(stored.size()));
                index.remove(removed);
                continue;
            }
            QString callsign;
            const int length = 1 + random.bounded(5);
            for (int position = 0; position < length; ++position) {
                callsign.append(alphabet.at(random.bounded(alphabet.size())));
            }
            stored.append(callsign);
            index.add(callsign);
            if (step % 997 == 0) {
                const QString text = callsign.left(1 + random.bounded(callsign.size()));
                QCOMPARE(index.matching(text), bruteForce(stored, text));
            }
        }
        for (const QString text : {"A", "K1", "N0W", "2"}) {
            QCOMPARE(index.matching(text), bruteForce(stored, text));
        }
        QCOMPARE(index.size(), bruteForce(stored, "").size());
    }
};

QTEST_GUILESS_MAIN(TestCallsignIndex)
#include "test_callsign_index.moc"
