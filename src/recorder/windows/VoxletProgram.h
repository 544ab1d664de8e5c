#pragma once

class QApplication;

// voxlet started without arguments (or with --record): trace file, single instance, settings
// and the "Recorder Status" window on the sound card, until Exit or a termination signal.
class VoxletProgram {
public:
    // True when the arguments are exactly --record.
    static bool recordRequested(int argc, char* argv[]);
    // record: start recording at once, as the StartRecording setting also asks.
    static int run(QApplication& application, bool record);
};
