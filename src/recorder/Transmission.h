#pragma once

#include <QDateTime>

// One closed squelch opening, as the recording log reports it.
struct Transmission {
    QDateTime startTime;
    qint64 frames = 0;
    qint64 startPosition = 0;
    quint32 samplesPerSecond = 8000;
};
