#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The texts the traffic entry offers or makes of what the operator types.
namespace FieldAids {
// "springfield, ma" becomes "Springfield, MA" once the second state letter is typed: a capital
// first letter, and after the first comma the city, ", " and the two state letters in capitals
// (the character right after the comma is skipped; anything after the state is dropped).
QString normalisedPlace(const QString& typed);
// Time filed: UTC hours and minutes, "HH:MM".
QString timeFiled(const QDateTime& utc);
// Date filed: the UTC month in three capitals, a blank and the day without a leading zero.
QString dateFiled(const QDateTime& utc);
// Date and time received: local, in the system's short date and time formats (with seconds).
QString receivedDate(const QDateTime& local);
QString receivedTime(const QDateTime& local);
// Time passed on: UTC "HH:MM:SS". The date passed on is written like the date received.
QString passedTime(const QDateTime& utc);
// The precedences in the order the pick lists offer them.
QStringList precedences();
} // namespace FieldAids
