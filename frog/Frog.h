// The player's frog. Lives inside the Game for the whole run; Reset puts it on
// the level's start cell (every level start, every further frog, every lost
// life) and Update steps and draws it once per tick. Everything it does is a
// FrogState: waiting, nine kinds of jump, catching insects, being pierced,
// twelve deaths, the goal and the two show-down poses.
//
// Keys and objects reach it only as commands (the number of the state to
// enter) through a one-entry queue: keys with CommandMove* / CommandCatchInsects,
// objects and insects with PushCommand. A command is carried out in the next
// idle tick; a death carried out also switches the Game to GS_FROG_DYING. A
// pending kill or pierce is never replaced.
//
// ride and landingTarget point at objects the tracks own. A destroyed ride
// detaches itself; a destroyed landing target clears landingTarget but leaves
// landingTargetSet (the hazard test asks only whether one was set, until the
// next planned jump). killingBox is set and cleared by the trap box.
//
// What is drawn is not always where the frog is: a refused jump bumps the
// drawn frog toward the refused direction and back (kBumpPixels at most,
// over kBumpSeconds), and a dying frog is drawn fully on the screen even when
// its position is partly off it. Neither touches the position or the states.
#pragma once

#include <array>
#include <deque>
#include <string>

#include "app/Geometry.h"
#include "objects/GameObject.h"
#include "objects/VisualObject.h"

class Box;
class TrackObject;
class Truck;

enum FrogState : int {
    FS_IDLE = 1,
    FS_MOVE_LEFT = 2,
    FS_MOVE_RIGHT = 3,
    FS_MOVE_UP = 4,
    FS_MOVE_DOWN = 5,
    FS_MOVE_DOWN_TRUCK_DOWN = 6,
    FS_MOVE_UP_TRUCK_UP = 7,
    FS_MOVE_UP_TRUCK_DOWN = 8,
    FS_ROCKET_JUMP = 9,
    FS_ROCKET_JUMP_BOARDING = 10,
    FS_CATCH_INSECT = 11,
    FS_PIERCED = 12,
    FS_KNOCKED_OVER = 13,
    FS_DROWN = 14,
    FS_FINISH = 15,
    FS_IN_GOAL = 16,
    FS_KILL_TRUCK_AQUARIUM = 17,
    FS_KILL_TRUCK_CEMENT_MIXER = 18,
    FS_KILL_TRUCK_CHEZ_FRED = 19,
    FS_KILL_TRUCK_ELECTRIC = 20,
    FS_KILL_TRUCK_GARBAGE = 21,
    FS_KILL_BOX_DROWN = 22,
    FS_KILL_BOX_BOMB = 23,
    FS_KILL_BOX_HAMMER = 24,
    FS_KILL_BOX_RED_BUTTON = 25,
    FS_KILL_PIRANHA = 26,
    FS_SHOW_DOWN_WAIT = 27,
    FS_SHOW_DOWN_FINISH = 28,
};

constexpr int NUM_FROG_STATES = 28;

class Frog : public GameObject, public VisualObject {
public:
    explicit Frog(const std::string& name);
    ~Frog() override;

    // Start cell, settings, FS_IDLE, empty queue, no ride, full level time.
    virtual void Reset();
    // A new state restarts the clock and runs its entry actions (sounds,
    // leaving the ride for vertical jumps); the current state again does nothing.
    void SetState(int s) override;
    void Update(float dt) override;
    const std::string& GetSpriteLabel() override;
    // Draws the frog and the hammer or explosion overlay of its killing box.
    void Draw(float animTime, bool mirrored) override;
    // Draws the rows of the frog at and below screen row `top` again, as the
    // last Update drew them, without stepping it: the HUD puts the frog back
    // over its bottom band.
    void RedrawFrom(int top);
    // Where the frog's sprite lands on the screen now, before the pull of a
    // dying frog onto the screen (inclusive); false without a sprite.
    bool ScreenRect(IRect& out);
    // The drawing-only shift of the frog now: the refused-jump bump, plus
    // the pull of a dying frog back onto the screen.
    Point DrawShift();
    float GetStateAnimLength();
    void ReadStateOffsets();

    // Keys: accepted when idle or past commandThreshold of the current animation.
    bool CommandMoveLeft();
    bool CommandMoveRight();
    bool CommandMoveUp();
    bool CommandMoveDown();
    bool CommandCatchInsects();
    // Objects and insects: replaces a command not yet carried out, unless
    // that is a kill or a pierce: the object that pushed it has already
    // started its part (a trap's overlay, an insect's piercing), so nothing,
    // neither a key nor another object, takes its place. False when refused;
    // the pusher then starts nothing.
    bool PushCommand(int command);
    static bool IsBindingCommand(int command);
    void IssueCommand(int command);
    void IssueTruckCommand(Truck* truck, int command);

    // obj may be null. Keeps every object's frogOn reliable.
    void AttachTo(TrackObject* obj);
    void Detach();

    // Where the jump has got to: f x the jump's distance on its axis.
    Point GetStateDisplacement();
    // Where the frog is seen (position + displacement, rounded).
    Point GetCurrentPixel();
    void ApplyStateDisplacement();
    // The killing box's pixel while a trap kills the frog, else the frog's.
    Point GetLanePixel() const;
    void StoreKnockOverOffset();
    // A landing target was planned for the current (or last) jump.
    bool HasLandingTarget() const { return landingTargetSet; }

    // The jump distance of states 2 to 10 (0 for any other state).
    static int MoveDistance(int s);
    static bool IsJumpState(int s) { return s >= FS_MOVE_LEFT && s <= FS_ROCKET_JUMP_BOARDING; }
    static bool IsDeathState(int s) {
        return s == FS_KNOCKED_OVER || s == FS_DROWN || (s >= FS_KILL_TRUCK_AQUARIUM && s <= FS_KILL_PIRANHA);
    }

    static constexpr float kBumpSeconds = 0.15f;
    static constexpr int kBumpPixels = 4;

    std::deque<int> commandQueue;
    float catchInsectsDistance = 0.0f;
    float rocketJumpLookAhead = 0.0f;
    std::array<Point, NUM_FROG_STATES> stateOffsets{};
    Point knockOverOffset;
    bool deathDone = false;
    TrackObject* ride = nullptr;
    TrackObject* landingTarget = nullptr;
    bool landingTargetSet = false;
    std::array<int, 9> moveDistances{};
    Point tickPixel;
    Box* killingBox = nullptr;
    Point hammerDownOffset;
    Point explosionOffset;
    float commandThreshold = 0.4f;
    // The last refused command and the time since it was refused.
    int bumpCommand = 0;
    float bumpTime = kBumpSeconds;

private:
    void UpdateIdle(float dt);
    void UpdateMove(float dt);
    void RunTickRule(float dt);
    void DriftWithRide(float dt);
    void RunEntryActions(int s);
    bool AcceptsMoveKey();
    void SetLandingTarget(TrackObject* obj);
    // Plays the blocked sound and starts the bump toward `command`'s direction.
    void Refuse(int command);
    Point BumpOffset() const;
    // The top-left corner the current look's sprite is drawn at, unshifted.
    Point SpriteCorner(const Point& offset) const;
    // The current state's sprite offset (the knock-over's own one included).
    Point LookOffset() const;
};
