#pragma once

#include <QString>

// The check of an NTS radiogram: the number of words of its text, with "ARL " before it when
// the text holds an ARL numbered radiogram ("ARL SIXTY ONE LOVE TO ALL" gives "ARL 6").
namespace NtsCheck {
QString counted(const QString& messageText);
// Whether a check taken down as received disagrees with the count; an empty one never does.
// Case and the blanks around and between its words do not matter.
bool differs(const QString& received, const QString& messageText);
// The check a preamble carries: the count, unless a received check disagrees with it; then the
// received check, "/" and the count ("15/14"), as relaying stations note a corrected check.
QString written(const QString& received, const QString& messageText);
} // namespace NtsCheck
