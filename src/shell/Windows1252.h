#pragma once

#include <QByteArray>
#include <QString>

// Record files and report files are Windows-1252 on every platform, so they move between
// machines unchanged. Characters with no Windows-1252 byte become '?'.
namespace Windows1252 {
QByteArray encode(const QString& text);
QString decode(const QByteArray& bytes);
} // namespace Windows1252
