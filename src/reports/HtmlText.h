#pragma once

#include <QString>

namespace HtmlText {
// Text from the net made safe inside HTML: & < > " ' become entities, and characters that
// Windows-1252 cannot hold become numeric references, so they show as typed.
QString escaped(const QString& text);
} // namespace HtmlText
