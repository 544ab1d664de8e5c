#pragma once

#include <QKeySequence>
#include <QMainWindow>

class QMenu;

// The launcher "Form1": open or create a net, and every tool of the program from its menus.
// It closes while a net window is open and comes back when that window closes.
class Launcher : public QMainWindow {
    Q_OBJECT
public:
    // Kept in the per-user settings; the default is where that program installs itself.
    static const QString kMarsReportsSettingKey;
    static const QString kMarsReportsDefaultPath;

    explicit Launcher(QWidget* parent = nullptr);

    // For the net window to call when it closes.
    static void showAgain();
    // For the net window to call when it opens: the launcher closes and the program goes on.
    static void giveWayToNet();

    // Opens the folder of the chosen file as the net, whichever file of the folder was chosen.
    // The launcher closes once the net window is up.
    void openNetOf(const QString& chosenFile);

protected:
    void showEvent(QShowEvent* event) override;
    // Closed for any other reason, the launcher ends the program: every window closes with it,
    // so no tool window is left without a way back.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildButtons();
    QAction* addItem(QMenu* menu, const QString& objectName, const QString& caption,
                     const QKeySequence& shortcut = {});
    void finishLoading();

    void openNet();
    void showTrafficEntry();
    void togglePskTerminal();
    void startVoxlet();
    void startMarsReports();

    bool m_loaded = false;
    bool m_givingWayToNet = false;
};
