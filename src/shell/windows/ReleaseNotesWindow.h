#pragma once

#include <QWidget>

class QPlainTextEdit;

// The release-notes window "newchanges", shown once for each program version. The notes can be
// edited and kept by clicking the label under them.
class ReleaseNotesWindow : public QWidget {
    Q_OBJECT
public:
    explicit ReleaseNotesWindow(QWidget* parent = nullptr);

    // Stores the notes as shown and closes the window.
    void saveAndClose();
    // Shows the launcher and closes the window.
    void backToLauncher();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit* m_text;
    QWidget* m_saveLabel;
};
