#pragma once

#include "TncPaneEdit.h"

#include <QByteArray>

// How bytes from the TNC reach the terminal pane. The pane is held to a bounded size; a
// backspace erases the character before it (in the pane when nothing received precedes it);
// line feeds are dropped and a carriage return ends the line; bytes are Windows-1252 text, and
// other control characters are shown visibly ("^G"), never acted on. A pure function of the
// pane's length and the bytes, so it can be fed any input.
namespace TncReceiveRules {
constexpr qsizetype paneLimit = 16000;
constexpr qsizetype paneTrim = 4096;

TncPaneEdit edit(qsizetype paneLength, const QByteArray& received);
} // namespace TncReceiveRules
