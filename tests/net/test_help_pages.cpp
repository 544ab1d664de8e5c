#include "net/windows/NetWindows.h"
#include "shell/windows/ShellWindows.h"
#include "shell/windows/WindowRegistry.h"

#include <QDir>
#include <QFile>
#include <QTest>

class HelpPagesTest : public QObject {
    Q_OBJECT

private slots:
    void everyWindowHasItsPage() {
        WindowRegistry& registry = WindowRegistry::instance();
        registry.resetForTests();
        registerShellWindows();
        registerNetWindows();
        const QDir help(qEnvironmentVariable("QUILLRUN_SHIPPED_DATA") + QStringLiteral("/help"));
        for (const QString& kind : registry.registeredKinds()) {
            QVERIFY2(QFile::exists(help.filePath(kind + QStringLiteral(".html"))),
                     qPrintable(kind));
        }
        registry.resetForTests();
    }
};

QTEST_MAIN(HelpPagesTest)
#include "test_help_pages.moc"
