#pragma once

class QApplication;

// voxlet started without arguments: trace file, single instance, settings and the
// "Recorder Status" window on the sound card, until Exit.
class VoxletProgram {
public:
    static int run(QApplication& application);
};
