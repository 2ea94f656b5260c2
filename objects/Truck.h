// A truck: blocks with the front half of its box (in its direction of
// travel), carries the frog on its rear half, gives a star on the first
// landing and kills a frog that rides it for killInterval seconds in a
// kind-specific way. Its front end is shortened for landings and blocking by
// half of frontEndNonBlockWidth.
#pragma once

#include <string>

#include "objects/RoadObject.h"

class Truck : public RoadObject {
public:
    Truck(const std::string& name, int kind) : RoadObject(name, kind) {}

    bool Attach(ObjectTrack* newTrack) override;
    void OnFrogLands(Frog* frog) override;
    void Update(float dt) override;
    const std::string& GetSpriteLabel() override;
    void Draw(float animTime, bool mirrored) override;
    bool Contains(int px, int py) override;
    bool IsBlocking(int px, int py) override;

    // The frog command of this kind's kill (FS_KILL_TRUCK_*), 0 for none.
    int KillCommand() const;

    bool hasStar = true;
    float killTimer = 0.0f;
    float killInterval = 0.0f;
    float frontEndNonBlockWidth = 0.0f;
    int starVerticalOffset = 0;
};
