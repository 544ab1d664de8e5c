#pragma once

#include <QString>

class QWidget;

// A warning the operator closes with OK. It does not block the caller, so the window behind
// keeps its state and a failed step simply leaves things as they were.
void showNetProblem(QWidget* parent, const QString& text);
