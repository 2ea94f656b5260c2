// The rules are written in seconds; a few of them were counted per frame of
// the game's old fixed 50 Hz beat (a chance rolled every frame, a timer that
// starts afresh in the frame it fires). These give the same rule at any step
// length; a chance per frame keeps its old value at a step of 1/50 s.
#pragma once

namespace per_second {

// The length of a frame of the old fixed beat: the unit the per-frame settings
// ("spawnPiranhaChancePerMill") were written for.
constexpr float kFrameAt50Hz = 0.02f;

// The chance of a hit within a step of `dt` seconds when every 1/50 s has
// the chance `perFrame` (0 .. 1): 1 - (1 - perFrame)^(dt / 0.02).
double ChanceInStep(double perFrame, float dt);

// What a timer keeps for its next period when it has just fired `overdue`
// seconds late: the part of this step after the moment it became due, so a
// beat of whole periods stays one at any step length. Nothing when it became
// due in an earlier step (it waited for something else) or a long step
// carried it a whole further period past.
float CarryPastDue(float overdue, float dt, float period);

}  // namespace per_second
