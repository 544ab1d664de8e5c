#pragma once

#include <QString>

// Numbers as report files write them: a blank stands where a minus sign would.
namespace ReportNumbers {
// " 3", "-3": a number turned into text.
QString counted(qint64 number);
// " 3 ", "-3 ": a number printed as an item, with the blank that follows it.
QString item(qint64 number);
// A check box's value as a counted number: " 0" off, " 1" on.
QString flag(int storedValue);
// The leading whole number of a typed text ("2", " 3 msgs"); anything else counts 0.
qint64 leadingNumber(const QString& text);
} // namespace ReportNumbers
