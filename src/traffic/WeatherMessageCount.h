#pragma once

#include "shell/Result.h"

#include <QString>

// The running count of weather messages ("W1", "W2", ...): an 8-character decimal text field
// at offset 104 of record 1 of quillrun.inf, behind the operator settings, so the operator's
// name is never touched. Files from before this field kept the count at the start of the name
// field; while the field is still blank, that count is carried over.
class WeatherMessageCount {
public:
    explicit WeatherMessageCount(QString settingsFilePath);

    // The count stored now; 0 when none is.
    int stored() const;
    // Stores the count plus one and gives it; the file is written before this returns.
    Result<int> advance() const;

private:
    QString m_settingsFilePath;
};
