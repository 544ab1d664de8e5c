#include "shell/windows/CloseAllAndEnd.h"
#include "shell/windows/WindowRegistry.h"

#include <QCloseEvent>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {
// A window that can be told to refuse closing, as one with unsaved work would.
class ProbeWindow : public QWidget {
public:
    bool refuseToClose = false;

protected:
    void closeEvent(QCloseEvent* event) override {
        if (refuseToClose) {
            event->ignore();
        }
    }
};

void runDeferredDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

class WindowRegistryTest : public QObject {
    Q_OBJECT

private:
    int m_created = 0;
    WindowRegistry& registry() { return WindowRegistry::instance(); }

    void registerProbes(const QStringList& kinds) {
        for (const QString& kind : kinds) {
            registry().registerKind(kind, [this] {
                ++m_created;
                return new ProbeWindow;
            });
        }
    }
    ProbeWindow* probe(const QString& kind) {
        return static_cast<ProbeWindow*>(registry().find(kind));
    }
    QStringList openKinds() {
        QStringList kinds;
        for (const QWidget* window : registry().openWindowsInOrder()) {
            kinds.append(window->objectName());
        }
        return kinds;
    }

private slots:
    void init() {
        registry().resetForTests();
        m_created = 0;
    }
    void cleanup() { registry().resetForTests(); }

    void eachKindExistsOnce() {
        registerProbes({QStringLiteral("callmaster")});
        QWidget* first = registry().show(QStringLiteral("callmaster"));
        QVERIFY(first != nullptr);
        QVERIFY(first->isVisible());
        QCOMPARE(first->objectName(), QStringLiteral("callmaster"));
        QCOMPARE(registry().show(QStringLiteral("callmaster")), first);
        QCOMPARE(registry().get(QStringLiteral("callmaster")), first);
        QCOMPARE(registry().find(QStringLiteral("callmaster")), first);
        QCOMPARE(m_created, 1);
    }

    void aClosedWindowIsForgottenAndMadeAfresh() {
        registerProbes({QStringLiteral("quillrun")});
        QPointer<QWidget> first = registry().show(QStringLiteral("quillrun"));
        QVERIFY(first->close());
        runDeferredDeletes();
        QVERIFY(first.isNull());
        QCOMPARE(registry().find(QStringLiteral("quillrun")), nullptr);
        QWidget* second = registry().show(QStringLiteral("quillrun"));
        QVERIFY(second != nullptr);
        QCOMPARE(m_created, 2);
    }

    void getCreatesWithoutShowing() {
        registerProbes({QStringLiteral("ncs")});
        QWidget* window = registry().get(QStringLiteral("ncs"));
        QVERIFY(window != nullptr);
        QVERIFY(!window->isVisible());
        QVERIFY(openKinds().isEmpty());
    }

    void unregisteredKindsShowNothing() {
        QVERIFY(!registry().isRegistered(QStringLiteral("scripteditor")));
        QCOMPARE(registry().show(QStringLiteral("scripteditor")), nullptr);
        QCOMPARE(registry().showModal(QStringLiteral("scripteditor"), nullptr), -1);
        QCOMPARE(registry().find(QStringLiteral("scripteditor")), nullptr);
    }

    void openWindowsAreInTheOrderTheyWereShown() {
        registerProbes({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        for (const char* kind : {"a", "b", "c"}) {
            registry().show(QString::fromLatin1(kind));
        }
        // Showing an open window again only raises it.
        registry().show(QStringLiteral("a"));
        QCOMPARE(openKinds(), (QStringList{"a", "b", "c"}));
        probe(QStringLiteral("b"))->hide();
        QCOMPARE(openKinds(), (QStringList{"a", "c"}));
        registry().show(QStringLiteral("b"));
        QCOMPARE(openKinds(), (QStringList{"a", "c", "b"}));
    }

    void closeAllStopsAtARefusalUnlessForced_data() {
        QTest::addColumn<bool>("force");
        QTest::addColumn<bool>("ending");
        QTest::addColumn<QStringList>("stillOpen");
        QTest::newRow("not forced: stops at the refusing window")
            << false << false << QStringList{"launcher", "busy"};
        QTest::newRow("forced: closes the rest and ends") << true << true << QStringList{"busy"};
    }
    void closeAllStopsAtARefusalUnlessForced() {
        QFETCH(bool, force);
        QFETCH(bool, ending);
        QFETCH(QStringList, stillOpen);
        registerProbes(
            {QStringLiteral("launcher"), QStringLiteral("busy"), QStringLiteral("latest")});
        for (const char* kind : {"launcher", "busy", "latest"}) {
            registry().show(QString::fromLatin1(kind));
        }
        probe(QStringLiteral("busy"))->refuseToClose = true;
        QCOMPARE(CloseAllAndEnd(force), ending);
        QCOMPARE(openKinds(), stillOpen);
        probe(QStringLiteral("busy"))->refuseToClose = false;
    }

    void modalDialogRunsOwnedAndIsDiscardedAfter() {
        registry().registerKind(QStringLiteral("prefs"), [] { return new QDialog; });
        QWidget owner;
        QPointer<QWidget> seenParent;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QDialog*>(registry().find(QStringLiteral("prefs")));
            QVERIFY(dialog != nullptr && dialog->isModal());
            seenParent = dialog->parentWidget();
            dialog->accept();
        });
        QCOMPARE(registry().showModal(QStringLiteral("prefs"), &owner), int(QDialog::Accepted));
        QCOMPARE(seenParent.data(), &owner);
        runDeferredDeletes();
        QCOMPARE(registry().find(QStringLiteral("prefs")), nullptr);
    }

    void discardingMakesNoNewWindows() {
        // A net window that brings the launcher back as it closes.
        registerProbes({QStringLiteral("Form1")});
        registry().registerKind(QStringLiteral("quillrun"), [this] {
            auto* window = new ProbeWindow;
            connect(window, &QObject::destroyed, this,
                    [this] { registry().show(QStringLiteral("Form1")); });
            return window;
        });
        registry().show(QStringLiteral("quillrun"));
        registry().discardAll();
        QCOMPARE(registry().find(QStringLiteral("quillrun")), nullptr);
        QCOMPARE(registry().find(QStringLiteral("Form1")), nullptr);
        QCOMPARE(m_created, 0);
    }

    void closeAllWithNothingRefusingEnds() {
        registerProbes({QStringLiteral("a"), QStringLiteral("b")});
        registry().show(QStringLiteral("a"));
        registry().show(QStringLiteral("b"));
        QVERIFY(CloseAllAndEnd(false));
        QVERIFY(openKinds().isEmpty());
    }
};

QTEST_MAIN(WindowRegistryTest)
#include "test_window_registry.moc"
