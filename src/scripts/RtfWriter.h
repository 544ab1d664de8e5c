#pragma once

#include <QByteArray>

class QTextDocument;

// Writes a document as RTF 1.x: font and colour tables, paragraphs with their alignment, and per
// run the font face, size, bold, italic, underline, strike-through and colour. Text outside
// 7-bit ASCII goes out as \uN with a Windows-1252 fallback, so any RTF reader gets the characters.
// Embedded objects (images) have no place in a script and are left out.
namespace RtfWriter {
QByteArray write(const QTextDocument& document);
} // namespace RtfWriter
