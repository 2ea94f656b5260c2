// A vehicle on a road lane. Every road object blocks the frog: it registers
// with BlockInfo when attached and leaves the registry when destroyed. Casts a
// shadow when the player has shadows switched on.
#pragma once

#include <string>

#include "objects/TrackObject.h"
#include "world/BlockingObject.h"

class RoadObject : public TrackObject, public BlockingObject {
public:
    RoadObject(const std::string& name, int kind) : TrackObject(name, kind) {}

    bool Attach(ObjectTrack* newTrack) override;
    // The point shifted back by the distance the vehicle travels in `seconds`.
    bool IsBlockingAfter(int px, int py, float seconds) override;

    // prefix + "ShadowOffsetX" / "ShadowOffsetY".
    void ReadShadowOffset(const std::string& prefix);
    // The shadow sprite at the shadow offset; its animation clock is left alone.
    void DrawShadow(const std::string& label, bool mirrored);

    int shadowOffsetX = 0;
    int shadowOffsetY = 0;
};

// Sound played when a road object of this kind runs the frog over ("" for none).
const std::string& CrashSoundOf(int kind);
