#pragma once

#include <QDialog>
#include <QUrl>

// A borderless picture with the program's version information in yellow; a click anywhere
// closes it.
class AboutWindow : public QDialog {
    Q_OBJECT

public:
    explicit AboutWindow(const QUrl& homePage, QWidget* parent = nullptr);

    // The five lines drawn on the picture, top to bottom.
    static QStringList versionLines();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QWidget* m_textArea;
};
