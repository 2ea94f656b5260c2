// Something floating on a river lane, the frog's only footing on water.
// Diving objects run their dive animation once and then stay submerged and
// invisible (a frog riding them drowns) until the track deletes them; a
// submerged object keeps its box.
#pragma once

#include <string>

#include "objects/TrackObject.h"

class RiverObject : public TrackObject {
public:
    RiverObject(const std::string& name, int kind) : TrackObject(name, kind) {}

    bool Attach(ObjectTrack* newTrack) override;
    void Update(float dt) override;
};
