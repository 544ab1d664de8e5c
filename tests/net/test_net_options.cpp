/*
 * Tests NetOptionsWindow, opened through WindowRegistry as changeoptions, on a net folder made by
 * NetTestFixture. init writes a start line, an end line, a comment and a frequency for the window
 * to show. Controls are found by object name: Text1 to Text4 hold the fields, Command1 saves and
 * Command2 cancels. The cases check what the window shows, what saving writes and passes to the
 * net window, and that cancel writes nothing.
 */
#include "NetTestFixture.h"
#include "net/NetFolderFiles.h"
#include "net/windows/NetOptionsWindow.h"
#include "net/windows/NetWindow.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

class TestNetOptions : public QObject {
    Q_OBJECT

    std::unique_ptr<NetTestFixture> m_fixture;
    QString m_folder;

    // Gives null if the window registered under that name is not a NetOptionsWindow.
    NetOptionsWindow* openOptions() {
        return qobject_cast<NetOptionsWindow*>(
            WindowRegistry::instance().show(QStringLiteral("changeoptions")));
    }
    // Finds a child by object name; null when no child of that type has the name.
    template <typename Control> static Control* control(QWidget* window, const char* name) {
        return window->findChild<Control*>(QString::fromLatin1(name));
    }

private slots:
    void init() {
        m_fixture = std::make_unique<NetTestFixture>();
        m_folder = m_fixture->createNet();
        const NetFolderFiles files(m_folder);
        QVERIFY(files.appendStartEndLine(QStringLiteral("Start: 12/13/2026  7:00:00 PM")));
        QVERIFY(files.appendStartEndLine(QStringLiteral("End: 12/13/2026  8:00:00 PM")));
        QVERIFY(files.writeNetComment(QStringLiteral("Quiet net")));
        QVERIFY(files.writeFrequency(QStringLiteral("146.520, PL 100")));
    }
    // Each slot builds its own net in init, so the fixture is dropped here.
    void cleanup() { m_fixture.reset(); }

    void showsTheNetsFilesAndSavingUnchangedAppendsTheEndAgain() {
        NetOptionsWindow* window = openOptions();
        QCOMPARE(control<QLineEdit>(window, "Text1")->text(),
                 QStringLiteral("Start: 12/13/2026  7:00:00 PM"));
        QCOMPARE(control<QLineEdit>(window, "Text2")->text(),
                 QStringLiteral("End: 12/13/2026  8:00:00 PM"));
        QCOMPARE(control<QPlainTextEdit>(window, "Text3")->toPlainText(),
                 QStringLiteral("Quiet net"));
        // Only the text before the first comma is shown, so the PL tone is left out.
        QCOMPARE(control<QLineEdit>(window, "Text4")->text(), QStringLiteral("146.520"));

        // Saving with no edits appends the end line again as a third record, and the start line
        // stays in record 1.
        QTest::mouseClick(control<QPushButton>(window, "Command1"), Qt::LeftButton);
        const NetFolderFiles files(m_folder);
        QCOMPARE(QFileInfo(m_folder + QStringLiteral("start.net")).size(), 3 * 128);
        QCOMPARE(*files.readLatestLine(), QStringLiteral("End: 12/13/2026  8:00:00 PM"));
        QCOMPARE(*files.readStartLine(), QStringLiteral("Start: 12/13/2026  7:00:00 PM"));
    }

    void savesEditsAndTellsTheNetWindow() {
        auto* netWindow =
            qobject_cast<NetWindow*>(WindowRegistry::instance().show(QStringLiteral("quillrun")));
        NetOptionsWindow* window = openOptions();
        control<QLineEdit>(window, "Text1")->setText(QStringLiteral("Start: early"));
        control<QLineEdit>(window, "Text2")->setText(QStringLiteral("End: late"));
        // The comment box keeps at most 240 characters, so 300 typed become 240.
        control<QPlainTextEdit>(window, "Text3")->setPlainText(QString(300, QLatin1Char('c')));
        QCOMPARE(control<QPlainTextEdit>(window, "Text3")->toPlainText().size(), 240);
        control<QLineEdit>(window, "Text4")->setText(QStringLiteral("3.940, LSB"));
        QVERIFY(window->save());

        const NetFolderFiles files(m_folder);
        QCOMPARE(*files.readStartLine(), QStringLiteral("Start: early"));
        QCOMPARE(*files.readLatestLine(), QStringLiteral("End: late"));
        QCOMPARE(*files.readNetComment(), QString(240, QLatin1Char('c')));
        QFile frequency(m_folder + QStringLiteral("freq.inf"));
        QVERIFY(frequency.open(QIODevice::ReadOnly));
        QCOMPARE(frequency.readAll(), QByteArray("3.940, LSB\r\n"));
        // Saving also passes the full frequency, the part after the comma included, to the shared
        // state and to the net window's ff label.
        QCOMPARE(SharedState::instance().NetFrequency, QStringLiteral("3.940, LSB"));
        QCOMPARE(control<QLabel>(netWindow, "ff")->text(), QStringLiteral("3.940, LSB"));
    }

    void netCommentKeepsCrLfLineEnds() {
        NetOptionsWindow* window = openOptions();
        control<QPlainTextEdit>(window, "Text3")->setPlainText(QStringLiteral("Quiet\nnet"));
        QTest::mouseClick(control<QPushButton>(window, "Command1"), Qt::LeftButton);
        QFile comment(m_folder + QStringLiteral("net.cmt"));
        QVERIFY(comment.open(QIODevice::ReadOnly));
        // Line breaks are written as CR LF, and the rest of the record is space padded.
        QVERIFY(comment.readAll().startsWith("Quiet\r\nnet "));
        // Saving closes the window, and a new one shows the comment with plain LF line breaks
        // again.
        QTRY_VERIFY(WindowRegistry::instance().find(QStringLiteral("changeoptions")) == nullptr);
        QCOMPARE(control<QPlainTextEdit>(openOptions(), "Text3")->toPlainText(),
                 QStringLiteral("Quiet\nnet"));
    }

    void cancelChangesNothing() {
        const QByteArray before = [this] {
            QFile file(m_folder + QStringLiteral("start.net"));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        NetOptionsWindow* window = openOptions();
        control<QLineEdit>(window, "Text2")->setText(QStringLiteral("End: never"));
        // Cancel leaves start.net byte for byte as it was, although Text2 was changed.
        QTest::mouseClick(control<QPushButton>(window, "Command2"), Qt::LeftButton);
        QFile file(m_folder + QStringLiteral("start.net"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }
};

QTEST_MAIN(TestNetOptions)
#include "test_net_options.moc"
