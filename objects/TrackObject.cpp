#include "objects/TrackObject.h"

#include "game/Game.h"
#include "graphics/DirectDraw.h"
#include "graphics/SpriteManager.h"
#include "world/ObjectTrack.h"

TrackObject::TrackObject(const std::string& name, int newKind) : GameObject(name), kind(newKind) {}

TrackObject::~TrackObject() {
    // The frog must never keep a pointer to a destroyed object. A test may
    // tear the Game down first; then there is no frog to tell.
    if (!Game::Exists()) return;
    Frog& frog = Game::Instance().frog;
    if (frog.ride == this) frog.AttachTo(nullptr);
    // The landing target only forgets the object: the frog still knows a
    // target was set for its jump.
    if (frog.landingTarget == this) frog.landingTarget = nullptr;
}

void TrackObject::Update(float dt) {
    stateTime += dt;
    Draw(stateTime, IsMirrored());
    Refresh();
}

bool TrackObject::Attach(ObjectTrack* newTrack) {
    track = newTrack;
    float entryX = 0.0f;
    float entryY = 0.0f;
    if (track != nullptr) {
        entryY = static_cast<float>(track->rowY);
        if (track->direction != 1) entryX = static_cast<float>(DirectDraw::Instance().width);
    }
    SetPosition(entryX, entryY);
    return true;
}

void TrackObject::OnFrogLands(Frog* /*frog*/) { frogOn = true; }

void TrackObject::OnFrogLeaves(Frog* /*frog*/) { frogOn = false; }

float TrackObject::GetTrackSpeed() const { return track != nullptr ? track->speed : 0.0f; }

bool TrackObject::IsMirrored() const { return track != nullptr && track->direction == 0; }

float AnimLengthOf(const std::string& label) {
    SpriteInfo* info = SpriteManager::Instance().GetSpriteInfo(label);
    return info != nullptr ? info->animLength : 0.0f;
}
