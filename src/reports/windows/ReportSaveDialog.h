#pragma once

#include "shell/Result.h"

#include <QFileDialog>
#include <functional>

// The save dialog of a report command. On Save it asks before replacing an existing file,
// then runs the command's save step; a failure is shown and the dialog stays open, so the
// operator can pick another file. Cancel and No write nothing.
class ReportSaveDialog : public QFileDialog {
    Q_OBJECT
public:
    struct Setup {
        QString title;
        QString filter;        // as the program writes it: "Text (*.txt)|*.txt|QLX  (*.qlx)|*.qlx"
        QString defaultSuffix; // without the dot
        QString proposedPath;
        QString replaceTitle; // of the replace question
        std::function<Result<>(const QString& path)> save;
    };

    explicit ReportSaveDialog(Setup setup, QWidget* parent = nullptr);

    // "Text (*.txt)|*.txt|HTML (*.html)|*.html" as the dialog's list of filters.
    static QStringList filtersOf(const QString& filter);

public slots:
    void accept() override;

private:
    Setup m_setup;
};
