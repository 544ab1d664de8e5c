#pragma once

// Closes every open window, last opened first, once each window with an invokable
// `bool agreesToClose()` has agreed; a No closes nothing and ends nothing. Unless force is set
// it gives up, doing nothing more, as soon as a window refuses to close. With force, or when
// no window is left, the program ends. Returns true when the program is ending.
bool CloseAllAndEnd(bool force);
