/*
 * Keeps the running count behind LiveGdiObjects, moved by every owner taking or giving up a
 * handle.
 */
#include "platform/GdiObject.h"

namespace platform {

namespace {
int liveObjects = 0;
}

int LiveGdiObjects() { return liveObjects; }

namespace detail {
void CountGdiObject(int delta) { liveObjects += delta; }
}  // namespace detail

}  // namespace platform
