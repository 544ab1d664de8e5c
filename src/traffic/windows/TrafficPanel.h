#pragma once

#include "shell/windows/VoxletProcess.h"

#include <QWidget>

class QPushButton;
class SystemHotKeys;

// The traffic panel "trafficlist": a small window that stays up while the program runs. Its
// buttons add a radiogram and open the lists of unsent and sent traffic; the list button shows
// how many radiograms wait, in red while any do. It owns the program's system-wide function
// keys, which open and close the main tool windows from anywhere.
class TrafficPanel : public QWidget {
    Q_OBJECT
public:
    explicit TrafficPanel(QWidget* parent = nullptr);
    ~TrafficPanel() override;

    // Counts the unsent radiograms again; a count that cannot be read leaves the button as it was.
    void refreshCount();

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildButtons();
    void placeForScreen();
    void takeHotKeys();
    void startRecorder();
    static void toggle(const QString& kind, bool unload);

    QList<QPushButton*> m_mainButtons;
    QPushButton* m_listButton = nullptr;
    QPushButton* m_quitButton = nullptr;
    SystemHotKeys* m_hotKeys = nullptr;
    VoxletProcess m_recorder;
};
