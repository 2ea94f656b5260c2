/*
 * Lets a water lily carry the frog for a limited time: a landing restarts the clock, and Update
 * counts it up and starts the dive when diveWait is reached.
 */
#include "objects/WaterLily.h"

#include "app/Labels.h"
#include "config/SettingsManager.h"
#include "sound/SoundEngine.h"

bool WaterLily::Attach(ObjectTrack* newTrack) {
    bool result = RiverObject::Attach(newTrack);
    hasAnchor = true;
    ReadSize("waterLily");
    ReadOffset("waterLily");
    // The lily shares the hippo's wait.
    diveWait = SettingsManager::Instance().GetFloat("hippoWaitBeforeDiveInterval");
    return result;
}

void WaterLily::Update(float dt) {
    static const std::string diveSound = "SOUND_DIVE";
    RiverObject::Update(dt);
    // Leaving OS_MOVING ends the count, so the sound and the state change are not repeated during
    // the dive.
    if (frogOn && state == OS_MOVING) {
        frogOnTimer += dt;
        if (frogOnTimer >= diveWait) {
            SoundEngine::Instance().Play(diveSound, x);
            SetState(OS_DIVING);
        }
    }
}

void WaterLily::OnFrogLands(Frog* /*frog*/) {
    frogOn = true;
    frogOnTimer = 0.0f;
}

const std::string& WaterLily::GetSpriteLabel() {
    static const std::string invisible = MakeLabel("INVISIBLE_OBJECT");
    static const std::string swimming = MakeLabel("WATER_LILY_SWIMMING");
    static const std::string diving = MakeLabel("WATER_LILY_DIVING");
    if (state == OS_MOVING) return swimming;
    if (state == OS_DIVING) return diving;
    return invisible;
}

void WaterLily::Draw(float animTime, bool /*mirrored*/) { VisualObject::Draw(animTime, false); }
