#include "platform/Platform.h"

#include <cassert>

namespace platform {
namespace {
Platform* current = nullptr;
}

Platform::~Platform() {
    if (current == this) current = nullptr;
}

Platform& GetPlatform() {
    assert(current != nullptr && "no platform installed");
    return *current;
}

void SetPlatform(Platform* platform) { current = platform; }

bool HasPlatform() { return current != nullptr; }

}  // namespace platform
