#include "WeatherObservation.h"

#include "shell/TextUtilities.h"

#include <QLocale>

QString WeatherObservation::messageText() const {
    const QChar blank(u' ');
    return time + timeZone + blank + observer + blank + location + blank + state + blank +
           temperature + temperatureUnit + blank + skyCover + blank + windFrom + windSpeed + u'/' +
           gust + u'/' + windReporting + blank + pressure + pressureTendency + blank +
           QStringLiteral("\r\n") + precipitationType + u'/' + precipitationTotal;
}

Radiogram WeatherObservation::radiogram(int count, const QString& operatorCall,
                                        const QDate& localDate) const {
    Radiogram radiogram;
    radiogram.originMessageNumber = QStringLiteral("W") + QString::number(count);
    radiogram.precedence = QStringLiteral("R");
    radiogram.originStation = withoutTrailingBlanks(operatorCall);
    radiogram.originPlace = location;
    // The month as the system abbreviates it.
    radiogram.originDate = QLocale::system().toString(localDate, QStringLiteral("dd-MMM-yy"));
    radiogram.toName = sendTo;
    radiogram.messageText = messageText();
    radiogram.signature = signature;
    return radiogram;
}
