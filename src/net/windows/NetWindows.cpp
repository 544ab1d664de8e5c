#include "NetWindows.h"

void registerNetWindows() {
}
