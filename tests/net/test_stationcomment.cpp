#include "CheckInFixture.h"
#include "net/NetFolderFiles.h"
#include "net/StationCommentFile.h"
#include "net/windows/CommentEnterWindow.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

class StationCommentTest : public QObject {
    Q_OBJECT

private slots:
    void fileNameStaysInsideTheNetFolder_data() {
        QTest::addColumn<QString>("callsign");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "N2TEST"
                               << "N2TEST.cmt";
        QTest::newRow("lower case") << "w1aw"
                                    << "W1AW.cmt";
        QTest::newRow("trailing blanks") << "N2TEST      "
                                         << "N2TEST.cmt";
        QTest::newRow("mobile suffix") << "W1AW/M"
                                       << "W1AW-M.cmt";
        QTest::newRow("foreign prefix") << "VE3/G4ABC"
                                        << "VE3-G4ABC.cmt";
        QTest::newRow("parent folder") << "../../x"
                                       << "------X.cmt";
        QTest::newRow("backslash and drive") << "C:\\WIN"
                                             << "C--WIN.cmt";
        QTest::newRow("wildcards and quotes") << "A*?\"<>|"
                                              << "A------.cmt";
    }
    void fileNameStaysInsideTheNetFolder() {
        QFETCH(QString, callsign);
        QFETCH(QString, expected);
        QCOMPARE(StationCommentFile::fileNameFor(callsign), expected);
        QTemporaryDir folder;
        const StationCommentFile file(folder.path() + QLatin1Char('/'), callsign);
        QCOMPARE(QFileInfo(file.path()).absolutePath(),
                 QFileInfo(folder.path()).absoluteFilePath());
    }

    void firstOpeningCreatesTheRecordAndLaterOnesKeepTheText() {
        QTemporaryDir folder;
        const StationCommentFile file(folder.path() + QLatin1Char('/'), QStringLiteral("W1AW/M"));
        QCOMPARE(file.read(), QStringLiteral("."));
        QFile raw(file.path());
        QVERIFY(raw.open(QIODevice::ReadOnly));
        QCOMPARE(raw.readAll(),
                 QByteArray(".") + QByteArray(StationCommentFile::recordLength - 1, ' '));
        raw.close();

        QVERIFY(file.write(QStringLiteral(".\r\n12/13/2026 - 23:05:07(UTC): antenna down   ")));
        QCOMPARE(file.read(), QStringLiteral(".\r\n12/13/2026 - 23:05:07(UTC): antenna down"));
        QCOMPARE(QFileInfo(file.path()).size(), StationCommentFile::recordLength);

        QVERIFY(file.write(QString(StationCommentFile::recordLength + 50, QLatin1Char('x'))));
        QCOMPARE(file.read().size(), StationCommentFile::recordLength);
        QCOMPARE(QFileInfo(file.path()).size(), StationCommentFile::recordLength);
    }

    void stampFollowsTheNetsTimeSetting() {
        const QDateTime utc = CheckInFixture::clockStart();
        QCOMPARE(StationCommentFile::stamp(true, utc, utc.toLocalTime()),
                 QStringLiteral("12/13/2026 - 23:05:07(UTC)"));
        const QString local = StationCommentFile::stamp(false, utc, utc.toLocalTime());
        QVERIFY(local.endsWith(QStringLiteral("(LOCAL)")) || local.size() == 30);
        QVERIFY(local.size() <= 30);
        QCOMPARE(StationCommentFile::openingText(QStringLiteral(".   "), QStringLiteral("S  ")),
                 QStringLiteral(".\r\nS: "));
    }

    void commentWindowOpensOnAStampedLineAndSaves() {
        CheckInFixture net;
        SharedState::instance().CommentCall = QStringLiteral("w1aw/m");
        QVERIFY(NetFolderFiles(net.netFolder()).writeTimeSetting(QStringLiteral("1")));

        auto* window = new CommentEnterWindow;
        auto* text = window->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Enter Comments w1aw/m"));
        QCOMPARE(text->toPlainText(), QStringLiteral(".\n12/13/2026 - 23:05:07(UTC): "));
        text->moveCursor(QTextCursor::End);
        text->insertPlainText(QStringLiteral("antenna down"));
        QPointer<CommentEnterWindow> open(window);
        window->show();
        window->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        QTRY_VERIFY(open.isNull());

        const StationCommentFile file(net.netFolder(), QStringLiteral("W1AW/M"));
        QCOMPARE(file.read(), QStringLiteral(".\r\n12/13/2026 - 23:05:07(UTC): antenna down"));

        SharedState::instance().setClock(
            std::make_unique<FixedClock>(CheckInFixture::clockStart().addSecs(60)));
        auto* second = new CommentEnterWindow;
        QCOMPARE(second->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->toPlainText(),
                 QStringLiteral(".\n12/13/2026 - 23:05:07(UTC): antenna down\n"
                                "12/13/2026 - 23:06:07(UTC): "));
        second->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->insertPlainText("lost");
        second->close(); // without Save the change is discarded
        QCOMPARE(file.read(), QStringLiteral(".\r\n12/13/2026 - 23:05:07(UTC): antenna down"));
    }
};

QTEST_MAIN(StationCommentTest)
#include "test_stationcomment.moc"
