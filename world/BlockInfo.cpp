#include "world/BlockInfo.h"

#include "world/BlockingObject.h"

// A blocking object may outlive the registry in a test that tears the
// singletons down first; it must not bring the registry back to life then.
BlockingObject::~BlockingObject() {
    if (BlockInfo::Exists()) BlockInfo::Instance().Remove(this);
}

void BlockInfo::Add(BlockingObject* object) {
    if (object != nullptr) objects.insert(object);
}

void BlockInfo::Remove(BlockingObject* object) { objects.erase(object); }

bool BlockInfo::IsBlocked(int px, int py) {
    for (BlockingObject* object : objects) {
        if (object->IsBlocking(px, py)) return true;
    }
    return false;
}

bool BlockInfo::IsBlockedAfter(int px, int py, float seconds) {
    for (BlockingObject* object : objects) {
        if (object->IsBlockingAfter(px, py, seconds)) return true;
    }
    return false;
}

bool BlockInfo::Clear() {
    objects.clear();
    return true;
}
