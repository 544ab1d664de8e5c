#pragma once

#include "Radiogram.h"

#include <QDate>
#include <QString>

// One weather observation as the weather form shows it, each text exactly as it stands.
struct WeatherObservation {
    QString time;
    QString timeZone;
    QString observer;
    QString location;
    QString state;
    QString temperature;
    QString temperatureUnit;
    QString skyCover;
    QString windSpeed;
    QString windFrom;
    QString gust;
    QString windReporting;
    QString pressure;
    QString pressureTendency;
    QString precipitationType;
    QString precipitationTotal;
    QString sendTo;
    QString signature;

    // The message text: two lines in a fixed layout that receiving stations read by position,
    // so nothing is trimmed and the first line keeps its blank before CR LF.
    QString messageText() const;

    // The radiogram that carries it: number "W" + count, precedence R, from the operator.
    Radiogram radiogram(int count, const QString& operatorCall, const QDate& localDate) const;
};
