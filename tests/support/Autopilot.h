// Plays the frog the way a careful player would, from what the world shows:
// the frog, the goal, the lanes (Game::areas and their tracks), the objects a
// lane will have at a cell after some time (Game::GetTrackObjectAfter), the
// blocking registry and the water bits of the grid. It only ever presses keys
// (through the harness), one decision per call.
//
// Careful mode: never jumps into traffic, onto a truck, a box or a hippo, or
// into open water; lines up with the goal on dry rows; gets off a lane that a
// vehicle is about to cross and off a ride that is about to leave the world.
// Reckless mode: jumps up whenever it may (to get run over or drown).
#pragma once

#include "support/ProgramHarness.h"

namespace testsupport {

class Autopilot {
public:
    enum class Mode { Careful, Reckless, Still };

    // Posts at most one key; returns it (0 when it waits).
    int Step(ProgramRun& run);

    Mode mode = Mode::Careful;
    int keysPressed = 0;

private:
    bool IsLaneRow(int row) const;
    bool IsRiverRow(int row) const;
    // Whether the frog may be at (px, py) from `arrival` for `hold` seconds.
    bool SafeAt(int px, int py, float arrival, float hold) const;
    float JumpSeconds() const;

    int cooldown = 0;
    int stuck = 0;
    int detour = 0;
    bool detourLeft = false;
    int lastX = -1, lastY = -1;
};

}  // namespace testsupport
