#pragma once

#include <QWidget>

class QTextBrowser;

// The help viewer: the HTML pages shipped in the help folder, one per window, named after the
// window (Form1.html, quillrun.html, ...), with index.html as the contents.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the help window on the page of that name, or on the contents when there is none.
    static HelpWindow* showPage(const QString& pageName);

    void openPage(const QString& pageName);
    // The file name of the page shown ("index.html"); empty when the help pages are missing.
    QString currentPage() const;

    static QString helpFolder();

private:
    QTextBrowser* m_browser;
};
