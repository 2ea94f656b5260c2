/*
 * Turns animation progress into a frame number, either directly or through frameSequence, whose
 * entries LoadFrameSequence has checked against the frame count.
 */
#include "graphics/BaseAnimatedSprite.h"

#include <algorithm>
#include <cmath>

#include "app/DebugLog.h"
#include "resources/FileLoader.h"

int BaseAnimatedSprite::GetFrameIndex(float progress, bool loop) {
    // Counts steps, not pictures: the sequence 0, 1, 2, 1 has n = 4, and progress 0.75 gives step
    // 3, which shows frame 1.
    const int n = frameSequence.empty() ? GetNumFrames() : static_cast<int>(frameSequence.size());
    if (n <= 0) return 0;
    // In single precision, as the clock itself: 24 frames at 1.25 s of 1.2 s
    // give exactly 25.
    double scaled = static_cast<float>(n) * progress;
    int i;
    if (std::isnan(scaled)) {
        i = 0;
    } else if (std::isinf(scaled)) {
        i = (scaled > 0 && !loop) ? n - 1 : 0;
    } else {
        // Far beyond the animation, any whole number of laps is the same.
        if (std::fabs(scaled) > 1e9) scaled = loop ? std::fmod(scaled, static_cast<double>(n)) : scaled;
        // Converting a double outside int's range is undefined, so it is limited first.
        scaled = std::clamp(scaled, -2e9, 2e9);
        i = static_cast<int>(scaled);
        if (loop) i %= n;
    }
    // Without loop step 25 of 24 becomes 23; a negative step, which % leaves negative, becomes 0.
    i = std::clamp(i, 0, n - 1);
    return frameSequence.empty() ? i : frameSequence[i];
}

// Call it after the frames exist, or every number is dropped. An empty order means the plain one.
bool BaseAnimatedSprite::LoadFrameSequence(const std::string& name) {
    std::vector<int> read;
    bool found = FileLoader::Instance().ReadFrameSequence(name, read);
    frameSequence.clear();
    const int frames = GetNumFrames();
    for (int frame : read) {
        if (frame >= 0 && frame < frames)
            frameSequence.push_back(frame);
        else
            DebugLog("Frame %d in the frames file of %s is not one of its %d frames; dropped.\n", frame, name.c_str(),
                     frames);
    }
    return found;
}
