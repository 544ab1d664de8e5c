#pragma once

#include <QString>

class QWidget;

// Before a traffic window lets go of what was typed: the question, Discard or Cancel, Cancel
// the default. True when the operator chose Discard.
bool mayDropTyping(QWidget* parent, const QString& question);
