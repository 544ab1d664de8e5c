#pragma once

// The program's images live in a resource file of this static library; the linker keeps them only
// when something registers them.
class VoxletImages {
public:
    static void load();
};
