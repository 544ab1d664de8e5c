#pragma once

class QPlainTextEdit;

// In a multi-line box Tab moves on to the next control, as in every other box; Ctrl+Tab types
// a tab character.
void tabLeavesTextBox(QPlainTextEdit* box);
