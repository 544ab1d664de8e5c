#pragma once

#include "Result.h"

#include <QString>

// The operator settings record: record 1 of quillrun.inf (104 of 128 bytes used).
struct OperatorSettings {
    QString splash = QStringLiteral("2"); // width 5; "0" means no splash window
    QString callsign;                     // width 20
    QString name;                         // width 25
    QString location;                     // width 50
    qint16 checkboxes = 0;                // 1: entry row option boxes enabled
    qint16 spacetab = 0;                  // 1: space bar acts as Tab in the entry row

    // Reads record 1 of the file; fields the file does not hold keep the defaults above.
    static OperatorSettings load(const QString& settingsFilePath);
    // Writes record 1.
    Result<> save(const QString& settingsFilePath) const;
};
