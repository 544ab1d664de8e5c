#pragma once

#include <QString>

// Runs of characters whose code (low byte) is above 32; every code of 32 or below separates.
qint32 WordCount(const QString& text);

// The last folder's name of a folder path that ends with a separator ('/' or the platform's).
QString NetNameOf(const QString& folderPathWithSeparator);

// The text with its trailing blanks removed (record fields are blank-padded).
QString withoutTrailingBlanks(const QString& text);
// The same in upper case, as radiogram fields are sent.
QString trimmedUpper(const QString& text);

// The version of the program: "2.2.9", and its key "229" used in file names.
QString versionText();
QString versionKey();
