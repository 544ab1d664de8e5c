#include "psk31/Varicode.h"
#include "psk31/VaricodeReader.h"

#include <QSet>
#include <QtTest>

class VaricodeTest : public QObject {
    Q_OBJECT

private slots:
    void everyWordIsWellFormed() {
        QSet<QString> seen;
        for (int code = 0; code < 256; ++code) {
            const QString bits = wordText(static_cast<quint8>(code));
            QVERIFY2(bits.startsWith('1') && bits.endsWith('1'), qPrintable(bits));
            QVERIFY2(!bits.contains("00"), qPrintable(bits));
            QVERIFY2(!seen.contains(bits), qPrintable(bits));
            seen.insert(bits);
        }
    }

    void publishedWords_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("bits");
        QTest::newRow("space") << 32 << "1";
        QTest::newRow("e") << int('e') << "11";
        QTest::newRow("CR") << 13 << "11111";
        QTest::newRow("LF") << 10 << "11101";
        QTest::newRow("BS") << 8 << "1011111111";
        QTest::newRow("ENQ") << 5 << "1101011111";
        QTest::newRow("ETB") << 23 << "1101010111";
        QTest::newRow("Z") << int('Z') << "1010101101";
        QTest::newRow("DEL") << 127 << "1110110101";
        QTest::newRow("first extension") << 128 << "1110111101";
        QTest::newRow("first eleven-bit") << 143 << "10101010101";
    }
    void publishedWords() {
        QFETCH(int, code);
        QFETCH(QString, bits);
        QCOMPARE(wordText(static_cast<quint8>(code)), bits);
    }

    void allCodesReadBackFromOneStream() {
        VaricodeReader reader;
        QList<int> decoded;
        const auto push = [&](bool bit) {
            if (const int code = reader.push(bit); code >= 0)
                decoded.append(code);
        };
        QList<int> sent;
        for (int code = 0; code < 256; ++code) {
            sent.append(code);
            for (const QChar bit : wordText(static_cast<quint8>(code)))
                push(bit == '1');
            push(false);
            push(false);
        }
        QCOMPARE(decoded, sent);
    }

    void noiseWithoutGapIsDropped() {
        VaricodeReader reader;
        for (int bit = 0; bit < 40; ++bit)
            QCOMPARE(reader.push(true), -1);
        // An odd run of zeros before the word, as after idle reversals.
        for (int bit = 0; bit < 3; ++bit)
            QCOMPARE(reader.push(false), -1);
        for (const char bit : QByteArray("11"))
            QCOMPARE(reader.push(bit == '1'), -1);
        QCOMPARE(reader.push(false), -1);
        QCOMPARE(reader.push(false), int('e'));
    }

private:
    static QString wordText(quint8 code) {
        const Varicode::Word word = Varicode::encode(code);
        QString text;
        for (int bit = word.length - 1; bit >= 0; --bit)
            text += ((word.bits >> bit) & 1) != 0 ? '1' : '0';
        return text;
    }
};

QTEST_GUILESS_MAIN(VaricodeTest)
#include "test_varicode.moc"
