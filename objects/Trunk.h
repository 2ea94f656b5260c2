// A floating trunk: carries the frog, no anchor (the frog may jump sideways on it).
#pragma once

#include <string>

#include "objects/RiverObject.h"

class Trunk : public RiverObject {
public:
    Trunk(const std::string& name, int kind) : RiverObject(name, kind) {}

    bool Attach(ObjectTrack* newTrack) override;
    const std::string& GetSpriteLabel() override;
    // Never mirrored.
    void Draw(float animTime, bool mirrored) override;
};
