#include "VoxletImages.h"

#include <QtGlobal>

static void initialiseResources() {
    Q_INIT_RESOURCE(voxlet_images);
}

void VoxletImages::load() {
    static const bool loaded = (initialiseResources(), true);
    Q_UNUSED(loaded);
}
