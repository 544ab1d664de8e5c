#pragma once

#include <QDialog>

class QCheckBox;
class QListWidget;

// "Log Display": the lines of the current recording log, with new lines added as transmissions end.
class LogDisplayWindow : public QDialog {
    Q_OBJECT

public:
    LogDisplayWindow(bool autoscrollDisabled, QWidget* parent = nullptr);

    // Fills the list from a log file, skipping its two header lines. An empty path means no file
    // has been opened yet.
    void showLogFile(const QString& path);
    void appendLine(const QString& line);
    void clearLines();
    QStringList lines() const;

signals:
    void autoscrollDisabledChanged(bool disabled);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QListWidget* m_list;
    QCheckBox* m_disableAutoscroll;
};
