// A water lily: dives diveWait seconds after the frog landed on it (the clock
// restarts with every landing and stops, without resetting, when the frog leaves).
#pragma once

#include <string>

#include "objects/RiverObject.h"

class WaterLily : public RiverObject {
public:
    WaterLily(const std::string& name, int kind) : RiverObject(name, kind) {}

    bool Attach(ObjectTrack* newTrack) override;
    void Update(float dt) override;
    void OnFrogLands(Frog* frog) override;
    const std::string& GetSpriteLabel() override;
    // Never mirrored.
    void Draw(float animTime, bool mirrored) override;

    float diveWait = 0.0f;
    float frogOnTimer = 0.0f;
};
