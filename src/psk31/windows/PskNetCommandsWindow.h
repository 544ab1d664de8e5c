#pragma once

#include <QWidget>

class PskNetControl;
class QPushButton;
enum class PskNetScript;

// "Net Commands": the net control station's script buttons. A button that sends stays disabled
// until its frame has gone out or Abort ends the transmission; the right mouse button on a script
// button offers to edit the text it sends.
class PskNetCommandsWindow : public QWidget {
    Q_OBJECT

public:
    explicit PskNetCommandsWindow(PskNetControl& control, QWidget* parent = nullptr);

private:
    QPushButton* addButton(const char* name, const QString& caption, const QString& toolTip);
    void offerScriptEdit(QPushButton* button, const char* menuName, PskNetScript script);
    void editScript(PskNetScript script);
    void abort();

    PskNetControl& control;
    QList<QPushButton*> abortable;
};
