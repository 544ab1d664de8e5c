#pragma once

#include <QString>

// Text files of a net keep CR LF line ends; text boxes work with LF alone.
namespace LineEnds {
QString toCrLf(const QString& text);
QString toLf(const QString& text);
} // namespace LineEnds
