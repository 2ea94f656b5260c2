#include "objects/RiverObject.h"

bool RiverObject::Attach(ObjectTrack* newTrack) {
    bool result = TrackObject::Attach(newTrack);
    SetState(OS_MOVING);
    return result;
}

void RiverObject::Update(float dt) {
    TrackObject::Update(dt);
    // The dive runs once; the object then stays under water until its track deletes it.
    if (state == OS_DIVING && stateTime >= AnimLengthOf(GetSpriteLabel())) SetState(OS_SUBMERGED);
}
