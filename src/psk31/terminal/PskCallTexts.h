#pragma once

#include <QString>

// What the terminal's CQ and ID buttons send, from the settings call sign.
class PskCallTexts {
public:
    static QString cq(const QString& callsign);
    static QString identification(const QString& callsign);
};
