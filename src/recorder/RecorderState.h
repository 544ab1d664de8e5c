#pragma once

// The values are those the rest of the program and its settings have always used.
enum class RecorderState { Idle = 0, Ready = 1, Recording = 3 };
