// Ragtops (open and closed) and small cars: they only drive and block with
// their whole box.
#pragma once

#include <string>

#include "objects/RoadObject.h"

class Car : public RoadObject {
public:
    Car(const std::string& name, int kind) : RoadObject(name, kind) {}

    bool Attach(ObjectTrack* newTrack) override;
    const std::string& GetSpriteLabel() override;
    void Draw(float animTime, bool mirrored) override;
    bool IsBlocking(int px, int py) override;
};
