#pragma once

class QLineEdit;

// Call-sign boxes keep their text in capitals as it is typed, with the caret at the end.
void keepUpperCase(QLineEdit* box);
