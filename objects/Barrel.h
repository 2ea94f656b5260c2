// A floating barrel: carries the frog, which is steered onto its centre.
#pragma once

#include <string>

#include "objects/RiverObject.h"

class Barrel : public RiverObject {
public:
    Barrel(const std::string& name, int kind) : RiverObject(name, kind) {}

    bool Attach(ObjectTrack* newTrack) override;
    const std::string& GetSpriteLabel() override;
    // Never mirrored.
    void Draw(float animTime, bool mirrored) override;
};
