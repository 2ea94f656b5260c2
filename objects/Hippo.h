// A hippo: a landing makes it angry (also when diving or submerged: it
// surfaces again) and diveWait seconds later it dives, whether or not the frog
// is still on it.
#pragma once

#include <string>

#include "objects/RiverObject.h"

class Hippo : public RiverObject {
public:
    Hippo(const std::string& name, int kind) : RiverObject(name, kind) {}

    bool Attach(ObjectTrack* newTrack) override;
    void Update(float dt) override;
    void OnFrogLands(Frog* frog) override;
    void OnFrogLeaves(Frog* frog) override;
    const std::string& GetSpriteLabel() override;

    float angryTimer = 0.0f;
    float diveWait = 0.0f;
};
