/*
 * Lets a hippo swim until the frog lands on it, then counts down to a dive. OnFrogLands starts the
 * countdown, Update ends it by entering OS_DIVING, and RiverObject::Update later turns the
 * finished dive into OS_SUBMERGED.
 */
#include "objects/Hippo.h"

#include "app/DebugLog.h"
#include "app/Labels.h"
#include "config/SettingsManager.h"
#include "sound/SoundEngine.h"

bool Hippo::Attach(ObjectTrack* newTrack) {
    bool result = RiverObject::Attach(newTrack);
    ReadSize("hippo");
    ReadOffset("hippo");
    diveWait = SettingsManager::Instance().GetFloat("hippoWaitBeforeDiveInterval");
    return result;
}

void Hippo::Update(float dt) {
    static const std::string diveSound = "SOUND_DIVE";
    // The base class draws here, before the state can change below, so the diving sprite first
    // shows at the next update.
    RiverObject::Update(dt);
    // Once angry it dives after diveWait, whether or not the frog stayed.
    if (state == OS_HIPPO_ANGRY) {
        angryTimer += dt;
        if (angryTimer >= diveWait) {
            SoundEngine::Instance().Play(diveSound, x);
            SetState(OS_DIVING);
        }
    }
}

void Hippo::OnFrogLands(Frog* /*frog*/) {
    static const std::string angrySound = "SOUND_HIPPO_ANGRY";
    // A second landing on an angry hippo starts the wait over.
    angryTimer = 0.0f;
    SoundEngine::Instance().Play(angrySound, x);
    // Also from a dive: a hippo that is landed on surfaces again.
    SetState(OS_HIPPO_ANGRY);
}

// Deliberately empty as an override: leaving neither calms the hippo nor stops its countdown.
void Hippo::OnFrogLeaves(Frog* /*frog*/) {}

const std::string& Hippo::GetSpriteLabel() {
    static const std::string invisible = MakeLabel("INVISIBLE_OBJECT");
    static const std::string swimming = MakeLabel("HIPPO_SWIMMING");
    static const std::string diving = MakeLabel("HIPPO_DIVING");
    switch (state) {
        case OS_MOVING:
        // An angry hippo looks just like a calm one; only the sound tells them apart.
        case OS_HIPPO_ANGRY: return swimming;
        case OS_DIVING: return diving;
        case OS_SUBMERGED: return invisible;
        default: DebugLog("Invalid state for Hippo detected.\n"); return invisible;
    }
}
