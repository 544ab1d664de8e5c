#pragma once

class PskNetControl;
class QPushButton;
enum class PskNetCommand;

// A click sends the command's frame; the button stays disabled until the frame has gone out or
// an abort ended the transmission.
void sendOnClick(QPushButton* button, PskNetControl& control, PskNetCommand command);
