/*
 * Sets a barrel up on its lane and picks its sprite: after the base class has placed it, the
 * barrel turns its anchor on and reads its size and offset settings.
 */
#include "objects/Barrel.h"

#include "app/DebugLog.h"
#include "app/Labels.h"

bool Barrel::Attach(ObjectTrack* newTrack) {
    bool result = RiverObject::Attach(newTrack);
    hasAnchor = true;
    ReadSize("barrel");
    ReadOffset("barrel");
    return result;
}

const std::string& Barrel::GetSpriteLabel() {
    static const std::string invisible = MakeLabel("INVISIBLE_OBJECT");
    static const std::string swimming = MakeLabel("BARREL_SWIMMING");
    // Any other state is logged and gets the invisible label.
    if (state == OS_MOVING) return swimming;
    DebugLog("Invalid state for Barrel detected.\n");
    return invisible;
}

void Barrel::Draw(float animTime, bool /*mirrored*/) { VisualObject::Draw(animTime, false); }
