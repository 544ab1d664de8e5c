#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The "&Save Message" commands of the traffic windows: asks for the file with the NTS filters,
// asks before replacing a file, writes the lines and shows what went wrong or what was changed.
class NtsFileSaving {
public:
    struct Request {
        QString proposedPath;  // folder and proposed name; may be a folder alone
        QString defaultSuffix; // "txt" or "nts"
        QStringList lines;
        // When given, a "Delivery copy" choice writes these instead: the text for the addressee.
        QStringList deliveryLines;
    };
    // The path written, or empty when the operator cancelled or the write failed (shown).
    static QString save(QWidget* parent, const Request& request);
};
