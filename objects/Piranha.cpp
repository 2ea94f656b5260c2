#include "objects/Piranha.h"

#include "app/DebugLog.h"
#include "app/Labels.h"
#include "graphics/DirectDraw.h"
#include "world/ObjectTrack.h"

namespace {
// After a strike the fish leaves at 1200 units per 1/50 s, whatever the
// lane's direction: gone within a frame or two.
constexpr float kStrikeLeapSpeed = 1200.0f / 0.02f;
}  // namespace

bool Piranha::Attach(ObjectTrack* newTrack) {
    TrackObject::Attach(newTrack);
    // It enters where the traffic leaves.
    float entryX = 0.0f;
    float entryY = 0.0f;
    if (track != nullptr) {
        if (track->direction == 1) entryX = static_cast<float>(DirectDraw::Instance().width);
        entryY = static_cast<float>(track->rowY);
    }
    SetPosition(entryX, entryY);
    SetState(OS_MOVING);
    width = 32;
    height = 32;
    ReadOffset("piranha");
    return true;
}

void Piranha::Update(float dt) {
    stateTime += dt;
    if (state == OS_PIRANHA_STRIKE) MoveX(kStrikeLeapSpeed * dt);
    // It swims against the traffic, so it is mirrored exactly when the traffic is not.
    Draw(stateTime, track != nullptr && track->direction != 0);
    Refresh();
}

const std::string& Piranha::GetSpriteLabel() {
    static const std::string invisible = MakeLabel("INVISIBLE_OBJECT");
    static const std::string swimming = MakeLabel("PIRANHA_SWIMMING");
    if (state == OS_MOVING) return swimming;
    if (state == OS_PIRANHA_STRIKE) return invisible;
    DebugLog("Invalid piranha state detected");
    return invisible;
}
