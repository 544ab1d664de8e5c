#pragma once

#include <QWidget>
#include <memory>

class QPlainTextEdit;
class QPushButton;
class StationCommentFile;

// The comment window "commententer": the comment log of the station in SharedState's
// CommentCall, opened on a new stamped line. Save writes it back; closing otherwise discards
// the change. UI thread only.
class CommentEnterWindow : public QWidget {
    Q_OBJECT

public:
    explicit CommentEnterWindow(QWidget* parent = nullptr);
    ~CommentEnterWindow() override;

    void save();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<StationCommentFile> m_file;
    QPlainTextEdit* m_text = nullptr;
    QPushButton* m_save = nullptr;
};
