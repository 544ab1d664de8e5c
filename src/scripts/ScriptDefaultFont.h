#pragma once

#include <QFont>

// The face a new script is written in: a family that is installed and has a bold face, never an
// alias such as "Sans Serif", which other computers would not know when they open the file.
namespace ScriptDefaultFont {
inline constexpr double pointSize = 12;

// The real family behind the preferred font when it offers bold, otherwise the first common
// sans-serif family that does.
QFont font(const QFont& preferred);
bool offersBold(const QString& family);
} // namespace ScriptDefaultFont
