#pragma once

#include "net/NetFolderCreator.h"
#include "net/windows/NetWindows.h"
#include "shell/AppFolders.h"
#include "shell/Clock.h"
#include "shell/SharedState.h"
#include "shell/windows/WindowRegistry.h"
#include "support/ProgramFolder.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

// A fresh application folder with the shipped templates, a frozen clock, the net windows
// registered and a stand-in launcher whose visibility the tests watch.
class NetTestFixture {
public:
    NetTestFixture() {
        SharedState::resetForTests();
        SharedState& shared = SharedState::instance();
        auto clock =
            std::make_unique<FixedClock>(QDateTime(QDate(2026, 12, 13), QTime(23, 5, 7), Qt::UTC));
        m_clock = clock.get();
        shared.setClock(std::move(clock));
        shared.Settings.callsign = QStringLiteral("N0OP");
        WindowRegistry& registry = WindowRegistry::instance();
        registry.resetForTests();
        registerNetWindows();
        registry.registerKind(QStringLiteral("Form1"), [] {
            auto* launcher = new QWidget;
            launcher->setObjectName(QStringLiteral("Form1"));
            return launcher;
        });
        registry.show(QStringLiteral("Form1"));
    }
    ~NetTestFixture() {
        WindowRegistry::instance().resetForTests();
        QList<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            windows << window;
        }
        for (const QPointer<QWidget>& window : windows) {
            delete window.data();
        }
    }

    // Makes a net folder from the templates and makes it the open net's folder.
    QString createNet(const QString& name = QStringLiteral("Drill")) {
        const Result<QString> created =
            NetFolderCreator::create(AppFolders::netsFolder(), name, AppFolders::dataFolder());
        if (!created) {
            qFatal("%s", qPrintable(created.errorMessage()));
        }
        QString folder = QDir::toNativeSeparators(created.value());
        SharedState::instance().NetFolder = folder;
        return folder;
    }

    FixedClock& clock() { return *m_clock; }
    QString home() const { return m_home.path(); }

    static bool launcherVisible() {
        QWidget* launcher = WindowRegistry::instance().find(QStringLiteral("Form1"));
        return launcher != nullptr && launcher->isVisible();
    }

    // The text of the warning a window left open, or empty.
    static QString shownProblem() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) {
                return box->text();
            }
        }
        for (QWidget* window : QApplication::topLevelWidgets()) {
            for (auto* box : window->findChildren<QMessageBox*>()) {
                if (box->isVisible()) {
                    return box->text();
                }
            }
        }
        return {};
    }

private:
    ProgramFolder m_home;
    FixedClock* m_clock = nullptr;
};
