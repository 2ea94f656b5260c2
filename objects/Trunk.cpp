/*
 * Gives the trunk its size, sprite offset and single swimming look, always drawn unmirrored.
 */
#include "objects/Trunk.h"

#include "app/DebugLog.h"
#include "app/Labels.h"

bool Trunk::Attach(ObjectTrack* newTrack) {
    bool result = RiverObject::Attach(newTrack);
    ReadSize("trunk");
    ReadOffset("trunk");
    return result;
}

const std::string& Trunk::GetSpriteLabel() {
    static const std::string invisible = MakeLabel("INVISIBLE_OBJECT");
    static const std::string swimming = MakeLabel("TRUNK_SWIMMING");
    if (state == OS_MOVING) return swimming;
    // A state other than OS_MOVING is logged on each call and gets the invisible label.
    DebugLog("Invalid state for Trunk detected.\n");
    return invisible;
}

void Trunk::Draw(float animTime, bool /*mirrored*/) { VisualObject::Draw(animTime, false); }
