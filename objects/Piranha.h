// A lone fish that swims against a river lane's traffic and eats a frog that
// sits idle on the lane. Owned, moved and triggered by its track (never in the
// track's list, never returned by the track's queries, not blocking); it only
// places itself, animates and, after a strike, leaves at 1200 units per
// 1/50 s.
#pragma once

#include <string>

#include "objects/TrackObject.h"

class Piranha : public TrackObject {
public:
    explicit Piranha(const std::string& name = "Piranha") : TrackObject(name, TK_PIRANHA) {}

    // At the edge opposite the traffic's entry, box 32 x 32.
    bool Attach(ObjectTrack* newTrack) override;
    void Update(float dt) override;
    const std::string& GetSpriteLabel() override;
};
