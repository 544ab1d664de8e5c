#pragma once

#include <QString>

class QWidget;

// Before a traffic window replaces a file: the path and " already exists!| Do you want to
// replace it?", Yes or No. True when the file does not exist or the operator said Yes.
bool mayReplaceFile(QWidget* parent, const QString& path);
