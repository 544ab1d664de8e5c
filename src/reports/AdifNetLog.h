#pragma once

#include "NetReportData.h"
#include "shell/Result.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

// A net as an ADIF 3 (.adi) log, for the operators' logbook programs: a header, then one record
// per check-in with CALL, NAME, QTH, STATE, QSO_DATE and TIME_ON (UTC), FREQ and BAND (or BAND
// alone) when the net's frequency reads as one, MODE, STATION_CALLSIGN (the net control station
// in charge when the station checked in) and COMMENT. Field lengths count bytes of UTF-8.
//
// The log holds times of day only; the date comes from the net's first start line and moves on
// a day whenever the times run back across midnight.
namespace AdifNetLog {
// The mode of a net that names none.
QString defaultMode();
// The file of a net folder that keeps the net's mode ("adif.inf").
QString modeFilePath(const QString& netFolder);
QString readMode(const QString& netFolder);
Result<> writeMode(const QString& netFolder, const QString& mode);

// Fails when the net was never started (its check-ins can't be dated).
Result<QByteArray> contents(const NetReportData& net, const QString& mode,
                            const QDateTime& createdUtc);

// The frequency in MHz and the ADIF band of a net's frequency text ("146.52", "3916 kHz",
// "7.230 MHz", "2m"); a band alone gives frequency 0; nothing when it reads as neither.
struct FrequencyBand {
    double megahertz = 0;
    QString band;
};
std::optional<FrequencyBand> frequencyBand(const QString& text);
} // namespace AdifNetLog
