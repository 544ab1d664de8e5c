#pragma once

#include "sharednet/NetServerSettings.h"

#include <QWidget>
#include <memory>

class NetServerConnection;
class QLabel;
class QLineEdit;
class QTableWidget;

// The nets on the net server (name, start, net control station, positions that have it
// open): the operator opens one, or names a new one and makes it there. Either way the net
// gets its folder on this machine (the copy the net window works from) and opens as a folder
// net does. The operator also copies the highlighted net into an ordinary net folder, or a net
// folder up to the server as a new shared net, all or nothing and with progress shown.
class SharedNetsWindow : public QWidget {
    Q_OBJECT
public:
    explicit SharedNetsWindow(QWidget* parent = nullptr);
    ~SharedNetsWindow() override;

    // Connects (asking for a password once when the server wants one) and lists the nets; a
    // failure is shown in the window.
    void refresh();
    // Opens the highlighted net; false when none is or it cannot be opened.
    bool openHighlighted();
    // Makes the net on the server and opens it with the net control question first.
    bool createNamed(const QString& name);
    // Writes the highlighted net as a net folder in the program's nets folder.
    bool copyHighlightedToFolder();
    // Uploads the net folder as a new shared net named as typed, or after the folder.
    bool copyFolderToServer(const QString& netFolder);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool connected();
    bool openNet(qint64 netId, const QString& name, bool isNew);
    void showProblem(const QString& text);
    void showDone(const QString& text);
    void chooseFolderToCopy();

    NetServerSettings m_settings;
    std::unique_ptr<NetServerConnection> m_connection;
    QLabel* m_server = nullptr;
    QTableWidget* m_nets = nullptr;
    QLineEdit* m_newName = nullptr;
    QLabel* m_problem = nullptr;
    QLabel* m_done = nullptr;
    bool m_opened = false;
};
