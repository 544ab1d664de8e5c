#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QTextCharFormat>

// The character formatting a script document keeps for a run of text: what the RTF reader and
// writer carry, and nothing else. An invalid colour is the automatic (default) text colour.
struct RtfRunFormat {
    QString family;
    double pointSize = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QColor color;

    // The run's formatting as it shows: what the format leaves unset comes from the document's
    // default font.
    static RtfRunFormat of(const QTextCharFormat& format, const QFont& defaultFont);
    QTextCharFormat toCharFormat() const;

    bool operator==(const RtfRunFormat&) const = default;
};
