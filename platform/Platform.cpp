/*
 * Keeps a non-owning pointer to the installed platform, which the accessors share.
 */
#include "platform/Platform.h"

#include <cassert>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace platform {
namespace {
Platform* current = nullptr;
}

Platform::~Platform() {
    // Destroying a platform that was already replaced leaves its successor installed.
    if (current == this) current = nullptr;
}

Platform& GetPlatform() {
    assert(current != nullptr && "no platform installed");
    return *current;
}

void SetPlatform(Platform* platform) { current = platform; }

bool HasPlatform() { return current != nullptr; }

void ReturnFreedMemory() {
#ifdef __GLIBC__
    // Zero keeps no spare room at the heap's top; without glibc the function does nothing.
    malloc_trim(0);
#endif
}

}  // namespace platform
