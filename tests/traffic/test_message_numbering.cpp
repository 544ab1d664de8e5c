#include "shell/FixedRecordFile.h"
#include "traffic/MessageNumbering.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class MessageNumberingTest : public QObject {
    Q_OBJECT
private slots:
    void advancesTheStoredNumber_data();
    void advancesTheStoredNumber();
    void missingFileOffersZero();
    void unwritableFileIsReported();
};

void MessageNumberingTest::advancesTheStoredNumber_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("next");
    QTest::addColumn<bool>("restarted");
    QTest::newRow("zero") << 0 << 1 << false;
    QTest::newRow("ordinary") << 123 << 124 << false;
    QTest::newRow("one below the highest") << 32766 << 32767 << false;
    QTest::newRow("highest starts again at one") << 32767 << 1 << true;
}

void MessageNumberingTest::advancesTheStoredNumber() {
    QFETCH(int, stored);
    QFETCH(int, next);
    QFETCH(bool, restarted);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("hammessagenumber.ini"));
    QVERIFY(FixedRecordFile(path).writeInt16(1, static_cast<qint16>(stored)));
    const MessageNumbering numbering(path);
    QCOMPARE(numbering.offered(), stored);
    const Result<MessageNumbering::Advance> advanced = numbering.advance();
    QVERIFY(advanced.ok());
    QCOMPARE(advanced.value().next, next);
    QCOMPARE(advanced.value().restarted, restarted);
    QCOMPARE(numbering.offered(), next);
    QCOMPARE(FixedRecordFile(path).readInt16(1).value_or(-1), next);
}

void MessageNumberingTest::missingFileOffersZero() {
    QTemporaryDir folder;
    const MessageNumbering numbering(folder.filePath(QStringLiteral("none.ini")));
    QCOMPARE(numbering.offered(), 0);
    QCOMPARE(numbering.advance().value().next, 1);
    QCOMPARE(numbering.advance().value().next, 2);
}

void MessageNumberingTest::unwritableFileIsReported() {
    QTemporaryDir folder;
    const MessageNumbering numbering(folder.filePath(QStringLiteral("gone/number.ini")));
    const Result<MessageNumbering::Advance> advanced = numbering.advance();
    QVERIFY(!advanced.ok());
    QVERIFY(advanced.errorMessage().contains(QStringLiteral("number.ini")));
}

QTEST_GUILESS_MAIN(MessageNumberingTest)
#include "test_message_numbering.moc"
