#pragma once

#include <QString>

// File names proposed for NTS text files, made of what the operator typed. Only letters, digits,
// "-" and "_" are kept, so a typed number can never point the file elsewhere.
namespace NtsFileName {
// The entry window's proposal: the first two letters of the precedence in capitals and the
// number ("Routine", 123 gives RO123).
QString forEntry(const QString& precedence, const QString& number);
// The view windows' proposal: the number alone.
QString forView(const QString& number);
} // namespace NtsFileName
