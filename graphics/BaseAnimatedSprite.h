// What the two animation kinds share: choosing the frame from animTime and
// animLength, optionally through a custom frame order read from the label's
// frames file (one frame number per line). Frame numbers outside the sprite's
// frames are dropped from the order when it is read (with a log line), so a
// chosen frame always exists.
#pragma once

#include <string>
#include <vector>

#include "graphics/Sprite.h"

class BaseAnimatedSprite : public Sprite {
public:
    // progress = animTime / animLength. With `loop` the frames repeat, without
    // it the last frame stays. A progress that is not a number (an animation
    // length of 0) shows the first frame, or the last one past the end.
    int GetFrameIndex(float progress, bool loop);
    bool LoadFrameSequence(const std::string& name);
    // The frame for the sprite's own clock.
    int CurrentFrame(bool loop) { return GetFrameIndex(animTime / animLength, loop); }

    std::vector<int> frameSequence;
};
