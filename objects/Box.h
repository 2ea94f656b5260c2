// A trap box (hammer, red button or bomb; all look alike while they swim).
// It sinks with a frog that stands on it for waitBeforeKill seconds (and then
// surfaces and swims on), and springs its trap on an idle frog in the row just
// below its lane in the tick in which its centre sweeps across the frog's
// column. A sprung box makes itself the frog's killingBox and is deleted by
// its track when the trap animation has ended.
//
// Every move remembers the pixel the box came from (prevPixel) for the sweep test.
#pragma once

#include <string>

#include "app/Geometry.h"
#include "objects/RiverObject.h"

class Box : public RiverObject {
public:
    Box(const std::string& name, int kind) : RiverObject(name, kind) {}
    ~Box() override;

    bool Attach(ObjectTrack* newTrack) override;
    void Update(float dt) override;
    void OnFrogLands(Frog* frog) override;
    const std::string& GetSpriteLabel() override;
    // Drown-kill offsets during OS_BOX_DROWN_KILL, the normal ones otherwise; never mirrored.
    void Draw(float animTime, bool mirrored) override;
    void SetPosition(float newX, float newY) override;
    void MoveBy(float dx, float dy) override;
    void MoveX(float dx) override;
    void MoveY(float dy) override;

    bool FrogPassesUnder();
    // FS_KILL_BOX_HAMMER / _RED_BUTTON / _BOMB by kind, 0 for none.
    int TrapCommand() const;

    float waitBeforeKill = 0.0f;
    float frogOnTimer = 0.0f;
    Point prevPixel;
    Point normalOffset;
    Point drownOffset;
};
