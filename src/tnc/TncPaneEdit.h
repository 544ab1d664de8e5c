#pragma once

#include <QByteArray>
#include <QString>

// What received bytes do to the terminal pane: drop its oldest characters, erase characters at
// its end (backspaces the TNC sent), then append text. Line breaks are '\n'.
struct TncPaneEdit {
    qsizetype droppedFromStart = 0;
    qsizetype erasedFromEnd = 0;
    QString appended;

    // The pane's text after the edit.
    void applyTo(QString& pane) const;
    // The appended text as the log keeps it: Windows-1252 with CR LF line ends.
    QByteArray logBytes() const;
};
