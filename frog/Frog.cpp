/*
 * Runs the player's frog as a state machine: a state, the time spent in it, and per-state rules
 * for movement, sound and the end of the state. Commands wait in a queue that is read when the
 * frog is idle; issuing one checks the target cell and either starts a jump or a death, or refuses
 * it with a sound and a nudge. During a jump the position stays at the take-off point apart from
 * drift and steering, and the jump's distance is added at the landing, where the frog attaches to
 * its landing target. Reset must run before play, since it reads the start cell and drawing
 * offsets from the settings. Drawing combines the state's offset, the nudge and a shift that keeps
 * deaths on screen.
 */
#include "frog/Frog.h"

#include <algorithm>
#include <cmath>

#include "app/DebugLog.h"
#include "app/Labels.h"
#include "app/PerSecond.h"
#include "config/SettingsManager.h"
#include "game/Game.h"
#include "game/GameScore.h"
#include "game/ScreenMessage.h"
#include "graphics/DirectDraw.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteManager.h"
#include "objects/Box.h"
#include "objects/Truck.h"
#include "sound/SoundEngine.h"
#include "world/BlockInfo.h"

namespace {

// Every jump runs a quarter faster than its sprite animation.
constexpr float kJumpClockFactor = 1.25f;

// States count from 1, so this check must pass before a table is indexed with s - 1; 0 would
// otherwise read before the first entry.
bool IsValidState(int s) { return s >= 1 && s <= NUM_FROG_STATES; }

// One entry per state (index s - 1): sprite label and, where the state has
// one, the base of its offset keys ("frogmoveup" + "OffsetX").
struct StateLook {
    std::string label;
    std::string offsetKeyX;
    std::string offsetKeyY;
};

// The first two characters of the offset label, the FS of the state's name, are swapped for
// "frog", so an offsetName must start with a two-letter prefix. A null offsetName leaves both keys
// unset, and such a state must stay out of kOffsetOrder.
StateLook MakeLook(const char* label, const char* offsetName) {
    StateLook look;
    look.label = MakeLabel(label);
    if (offsetName != nullptr) {
        std::string base = MakeLabel(offsetName);
        base.replace(0, 2, "frog");
        look.offsetKeyX = base + "OffsetX";
        look.offsetKeyY = base + "OffsetY";
    }
    return look;
}

// Built once, on the first call. The rows must stand in the numeric order of the FS_ states,
// because lookups use s - 1 and nothing checks the match: a state inserted in the middle needs its
// row in the same place. The five invisible rows are the truck deaths; for three of them
// GetSpriteLabel picks a picture by the truck's direction instead.
const std::array<StateLook, NUM_FROG_STATES>& StateLooks() {
    static const std::array<StateLook, NUM_FROG_STATES> looks = {
        MakeLook("FROG_IDLE", nullptr),
        MakeLook("FROG_MOVE_LEFT", "FS_MOVE_LEFT"),
        MakeLook("FROG_MOVE_RIGHT", "FS_MOVE_RIGHT"),
        MakeLook("FROG_MOVE_UP", "FS_MOVE_UP"),
        MakeLook("FROG_MOVE_DOWN", "FS_MOVE_DOWN"),
        MakeLook("FROG_MOVE_DOWN_TRUCK_DOWN", "FS_MOVE_DOWN_TRUCK_DOWN"),
        MakeLook("FROG_MOVE_UP_TRUCK_UP", "FS_MOVE_UP_TRUCK_UP"),
        MakeLook("FROG_MOVE_UP_TRUCK_DOWN", "FS_MOVE_UP_TRUCK_DOWN"),
        MakeLook("FROG_ROCKET_JUMP", "FS_ROCKET_JUMP"),
        MakeLook("FROG_ROCKET_JUMP_BOARDING", "FS_ROCKET_JUMP_BOARDING"),
        MakeLook("FROG_CATCH_INSECT", "FS_CATCH_INSECT"),
        MakeLook("FROG_PIERCED", "FS_PIERCED"),
        MakeLook("FROG_KNOCKED_OVER", "FS_KNOCKED_OVER"),
        MakeLook("FROG_DROWN", "FS_DROWN"),
        MakeLook("FROG_FINISH", "FS_FINISH"),
        MakeLook("FROG_IN_GOAL", "FS_IN_GOAL"),
        MakeLook("INVISIBLE_OBJECT", nullptr),
        MakeLook("INVISIBLE_OBJECT", nullptr),
        MakeLook("INVISIBLE_OBJECT", nullptr),
        MakeLook("INVISIBLE_OBJECT", nullptr),
        MakeLook("INVISIBLE_OBJECT", nullptr),
        MakeLook("FROG_KILL_BOX_DROWN", "FS_KILL_BOX_DROWN"),
        MakeLook("FROG_KILL_BOX_BOMB", "FS_KILL_BOX_BOMB"),
        MakeLook("FROG_KILL_BOX_HAMMER", "FS_KILL_BOX_HAMMER"),
        MakeLook("FROG_KILL_BOX_RED_BUTTON", "FS_KILL_BOX_RED_BUTTON"),
        MakeLook("FROG_KILL_PIRANHA", "FS_KILL_PIRANHA"),
        MakeLook("FROG_SHOW_DOWN_WAIT", nullptr),
        MakeLook("FROG_FINISH", nullptr),
    };
    return looks;
}

// The order in which the per-state offsets are read.
constexpr int kOffsetOrder[] = {
    FS_MOVE_UP, FS_MOVE_DOWN, FS_MOVE_DOWN_TRUCK_DOWN, FS_MOVE_UP_TRUCK_UP, FS_MOVE_UP_TRUCK_DOWN,
    FS_ROCKET_JUMP, FS_ROCKET_JUMP_BOARDING, FS_MOVE_LEFT, FS_MOVE_RIGHT, FS_CATCH_INSECT,
    FS_PIERCED, FS_FINISH, FS_IN_GOAL, FS_KNOCKED_OVER, FS_DROWN,
    FS_KILL_PIRANHA, FS_KILL_BOX_DROWN, FS_KILL_BOX_BOMB, FS_KILL_BOX_HAMMER, FS_KILL_BOX_RED_BUTTON,
};

// Start-cell index by the level's first area (entries 0 to 14); area 6 has a cell of its own.
constexpr int kStartCellIndex[] = {0, 1, 2, 3, 4, 0, 1, 2, 3, 0, 1, 2, 0, 1, 0};

struct Sounds {
    std::string move = "SOUND_FROG_MOVE";
    std::string jump = "SOUND_FROG_JUMP";
    std::string pierced = "SOUND_FROG_PIERCED";
    std::string knockedOver = "SOUND_FROG_KNOCKED_OVER";
    std::string drown = "SOUND_FROG_DROWN";
    std::string levelFinished = "SOUND_LEVEL_FINISHED";
    std::string levelFinishedFull = "SOUND_LEVEL_FINISHED_FULL_LEVEL";
    std::string truckBreak = "SOUND_TRUCK_BREAK";
    std::string killAquarium = "SOUND_FROG_KILL_AQUARIUM";
    std::string killCementMixer = "SOUND_FROG_KILL_CEMENT_MIXER";
    std::string killChezFred = "SOUND_FROG_KILL_CHEZ_FRED";
    std::string killElectric = "SOUND_FROG_KILL_ELECTRIC";
    std::string killGarbage = "SOUND_FROG_KILL_GARBAGE";
    std::string killBoxDrown = "SOUND_FROG_KILL_BOX_DROWN";
    std::string killBoxBomb = "SOUND_FROG_KILL_BOX_BOMB";
    std::string killBoxHammer = "SOUND_FROG_KILL_BOX_HAMMER";
    std::string killBoxRedButton = "SOUND_FROG_KILL_BOX_RED_BUTTON";
    std::string killPiranha = "SOUND_FROG_KILL_PIRANHA";
    std::string idle = "SOUND_FROG_IDLE";
    std::string blocked = "SOUND_FROG_BLOCKED_MOVE";
};

// One shared set of names, built on first use, so playing a sound does not construct its string
// again.
const Sounds& FrogSounds() {
    static const Sounds sounds;
    return sounds;
}

// Both numbers are padded to two digits: base "frogStartCellLat_", world 1 and index 3 give
// "frogStartCellLat_01_03".
std::string StartCellKey(const char* base, int world, int index) {
    std::string key;
    FormatString(key, "%s%02d_%02d", base, world, index);
    return key;
}

// Yields null for a null object as well as for one that is not a truck, so callers pass ride or a
// landing object without checking it first.
Truck* AsTruck(TrackObject* object) { return dynamic_cast<Truck*>(object); }

}  // namespace

Frog::Frog(const std::string& name) : GameObject(name) {
    moveDistances = {-40, 40, 75, -75, -85, 85, 65, 140, 150};
}

Frog::~Frog() = default;

// Signed distance of a jump, indexed from FS_MOVE_LEFT, so the order must follow the jump states.
// A plain step up is 75; boarding a truck adds 10 (85) and leaving one upward takes 10 off (65),
// while truck to truck is 75 again. The rocket jump follows the same pattern with 140 to the
// ground and 150 onto a truck. States that are not jumps give 0.
int Frog::MoveDistance(int s) {
    static const std::array<int, 9> distances = {-40, 40, 75, -75, -85, 85, 65, 140, 150};
    return IsJumpState(s) ? distances[static_cast<size_t>(s - FS_MOVE_LEFT)] : 0;
}

// Puts the frog on its start cell with no ride, landing target, pending command or killing box. A
// frog that is already idle keeps its stateTime, because SetState ignores a change to the same
// state.
void Frog::Reset() {
    Game& game = Game::Instance();
    SettingsManager& settings = SettingsManager::Instance();
    int world = game.level.worldIndex;
    // The clamp keeps the table index within its 15 entries. Area 8 gives index 3, while area 6
    // bypasses the table and uses 6 itself.
    int area = std::clamp(game.level.firstArea, 0, 14);
    int index = area == 6 ? 6 : kStartCellIndex[area];
    int lat = settings.GetInt(StartCellKey("frogStartCellLat_", world, index));
    int lng = settings.GetInt(StartCellKey("frogStartCellLong_", world, index));
    Point start = game.worldGrid.CellCenter(lat, lng);
    SetPosition(static_cast<float>(start.x), static_cast<float>(start.y));

    catchInsectsDistance = settings.GetFloat("catchInsectsDistance");
    // The factor 0.8 is 1 / kJumpClockFactor: the jump clock runs 1.25 times as fast, so a jump
    // takes only 0.8 of its nominal interval in real time. A change to one needs a change to the
    // other.
    rocketJumpLookAhead = settings.GetFloat("frogRocketJumpInterval") * 0.8f;
    hammerDownOffset = Point{TruncateToInt(settings.GetFloat("HammerDownOffsetX")),
                             TruncateToInt(settings.GetFloat("HammerDownOffsetY"))};
    explosionOffset = Point{TruncateToInt(settings.GetFloat("explosionOffsetX")),
                            TruncateToInt(settings.GetFloat("explosionOffsetY"))};

    SetState(FS_IDLE);
    commandQueue.clear();
    ReadStateOffsets();

    deathDone = false;
    // The old ride is told that the frog has left before the pointer is dropped; otherwise its
    // frogOn flag would stay set after the restart.
    if (ride != nullptr) {
        ride->OnFrogLeaves(this);
        ride->frogOn = false;
    }
    ride = nullptr;
    landingTarget = nullptr;
    landingTargetSet = false;

    ReadSize("frog");
    game.level.ResetTime();
    game.viewTarget = Point{0, 0};
    tickPixel = ToPixel(x, y);
    killingBox = nullptr;
}

// Each entry starts again from the default, so repeated resets do not pile up. With a default x of
// 10 and a state value of 5 the offset is 15; a missing state key reads as 0 and leaves the
// default.
void Frog::ReadStateOffsets() {
    SettingsManager& settings = SettingsManager::Instance();
    Point base{settings.GetInt("frogDefaultOffsetX"), settings.GetInt("frogDefaultOffsetY")};
    stateOffsets.fill(base);
    const auto& looks = StateLooks();
    // The per-state values are added to the default, not substituted for it.
    for (int s : kOffsetOrder) {
        const StateLook& look = looks[static_cast<size_t>(s - 1)];
        Point& offset = stateOffsets[static_cast<size_t>(s - 1)];
        // Added in 64 bits, since two large settings could overflow an int before ClampToFar sees
        // the sum.
        offset.x = ClampToFar(static_cast<long long>(offset.x) + settings.GetInt(look.offsetKeyX));
        offset.y = ClampToFar(static_cast<long long>(offset.y) + settings.GetInt(look.offsetKeyY));
    }
    knockOverOffset = Point{0, 0};
}

// Setting the current state again does nothing: the clock runs on and the entry sounds are not
// repeated. State and clock are updated before the entry actions, so those already see the new
// state.
void Frog::SetState(int s) {
    if (s == state) return;
    state = s;
    stateTime = 0.0f;
    RunEntryActions(s);
}

// Besides playing sounds, this is where vertical jumps let go of their ride, at take-off. Sideways
// jumps have no Detach and so go on drifting with it until they land. FS_KILL_BOX_DROWN has no
// case here because IssueCommand plays its sound at the box.
void Frog::RunEntryActions(int s) {
    const Sounds& sounds = FrogSounds();
    SoundEngine& engine = SoundEngine::Instance();
    // The frog's own sounds come from where it is, a kill from the truck or
    // box that kills it; the jingles of a frog home are centred.
    const float killerX = ride != nullptr ? ride->x : x;
    switch (s) {
        case FS_MOVE_LEFT:
        case FS_MOVE_RIGHT: engine.Play(sounds.move, x); break;
        case FS_MOVE_UP:
        case FS_MOVE_DOWN:
        case FS_MOVE_DOWN_TRUCK_DOWN:
        case FS_MOVE_UP_TRUCK_UP:
        case FS_MOVE_UP_TRUCK_DOWN:
            Detach();
            engine.Play(sounds.move, x);
            break;
        case FS_ROCKET_JUMP:
        case FS_ROCKET_JUMP_BOARDING:
            Detach();
            engine.Play(sounds.jump, x);
            break;
        case FS_PIERCED: engine.Play(sounds.pierced, x); break;
        case FS_KNOCKED_OVER: engine.Play(sounds.knockedOver, x); break;
        case FS_DROWN: engine.Play(sounds.drown, x); break;
        case FS_FINISH:
            // frogsLeft has already been counted down for this frog.
            engine.Play(Game::Instance().level.frogsLeft > 0 ? sounds.levelFinished : sounds.levelFinishedFull);
            break;
        case FS_KILL_TRUCK_AQUARIUM:
            engine.Play(sounds.truckBreak, killerX);
            engine.Play(sounds.killAquarium, killerX);
            break;
        case FS_KILL_TRUCK_CEMENT_MIXER:
            engine.Play(sounds.truckBreak, killerX);
            engine.Play(sounds.killCementMixer, killerX);
            break;
        case FS_KILL_TRUCK_CHEZ_FRED:
            engine.Play(sounds.truckBreak, killerX);
            engine.Play(sounds.killChezFred, killerX);
            break;
        case FS_KILL_TRUCK_ELECTRIC:
            engine.Play(sounds.truckBreak, killerX);
            engine.Play(sounds.killElectric, killerX);
            break;
        case FS_KILL_TRUCK_GARBAGE:
            engine.Play(sounds.truckBreak, killerX);
            engine.Play(sounds.killGarbage, killerX);
            break;
        case FS_KILL_BOX_BOMB: engine.Play(sounds.killBoxBomb, killerX); break;
        case FS_KILL_BOX_HAMMER: engine.Play(sounds.killBoxHammer, killerX); break;
        case FS_KILL_BOX_RED_BUTTON: engine.Play(sounds.killBoxRedButton, killerX); break;
        case FS_KILL_PIRANHA: engine.Play(sounds.killPiranha, x); break;
        case FS_SHOW_DOWN_FINISH: engine.Play(sounds.levelFinishedFull); break;
        default: break;
    }
}

float Frog::GetStateAnimLength() { return AnimLengthOf(GetSpriteLabel()); }

// Order matters: tickPixel records the position before anything moves in this tick, and the clock
// advances before the rule tests for the end of the state. Jumps count time 1.25 times as fast, so
// a 0.5 second animation is over after 0.4 seconds.
void Frog::Update(float dt) {
    tickPixel = ToPixel(x, y);
    stateTime += IsJumpState(state) ? dt * kJumpClockFactor : dt;
    if (bumpTime < kBumpSeconds) bumpTime += dt;
    if (!IsValidState(state)) {
        DebugLog("Invalid frog state detected.\n");
        PostQuit(-1);
    } else {
        RunTickRule(dt);
    }
    Draw(stateTime, false);
}

// Track speed is per second, so the step scales with dt; a frog without a ride stays where it is.
void Frog::DriftWithRide(float dt) {
    if (ride != nullptr) MoveX(ride->GetTrackSpeed() * dt);
}

void Frog::RunTickRule(float dt) {
    // Taken once, before the switch, so it refers to the state the tick began with; a state
    // entered during this tick is not tested for its end until the next one.
    bool ended = stateTime >= GetStateAnimLength();
    switch (state) {
        case FS_IDLE: UpdateIdle(dt); break;
        case FS_CATCH_INSECT:
        case FS_PIERCED:
            DriftWithRide(dt);
            if (ended) SetState(FS_IDLE);
            break;
        case FS_KNOCKED_OVER:
        case FS_DROWN:
        case FS_KILL_PIRANHA:
            if (ended) deathDone = true;
            break;
        case FS_FINISH:
            if (ended) SetState(FS_IN_GOAL);
            break;
        case FS_KILL_TRUCK_AQUARIUM:
        case FS_KILL_TRUCK_CEMENT_MIXER:
        case FS_KILL_TRUCK_CHEZ_FRED:
        case FS_KILL_TRUCK_ELECTRIC:
        case FS_KILL_TRUCK_GARBAGE: {
            // The death ends when the truck has finished its kill animation.
            Truck* truck = AsTruck(ride);
            // IssueTruckCommand puts the truck into OS_TRUCK_KILL before the frog enters its death
            // state, so the first tick does not mistake a truck still driving for a finished one.
            // A ride that is gone also ends the death.
            if (truck == nullptr || truck->state != OS_TRUCK_KILL) deathDone = true;
            break;
        }
        case FS_KILL_BOX_DROWN:
            // Within this quarter second the sound is started only if it is not already playing,
            // otherwise each tick would restart it. A single step from below 0.75 to 1.0 or beyond
            // passes the window without the sound.
            if (stateTime > 0.75f && stateTime < 1.0f && !SoundEngine::Instance().IsPlaying(FrogSounds().drown)) {
                SoundEngine::Instance().Play(FrogSounds().drown, x);
            }
            if (ended) deathDone = true;
            break;
        case FS_KILL_BOX_BOMB:
        case FS_KILL_BOX_HAMMER:
        case FS_KILL_BOX_RED_BUTTON:
            // The qualified call runs GameObject's own SetState and skips an override in the
            // ride's class. It is repeated each tick, which keeps the ride moving during the
            // death.
            if (ride != nullptr) ride->GameObject::SetState(OS_MOVING);
            // The death lasts as long as killingBox is set, not as long as the animation, so the
            // pointer has to be set before the state is entered or the death ends on its first
            // tick.
            if (killingBox == nullptr) deathDone = true;
            break;
        case FS_SHOW_DOWN_WAIT:
            if (ended) SetState(FS_SHOW_DOWN_FINISH);
            break;
        case FS_IN_GOAL:
        case FS_SHOW_DOWN_FINISH: break;
        default:
            if (IsJumpState(state)) UpdateMove(dt);
            break;
    }
}

// The only place where commands leave the queue, one per tick. A command given in mid-jump, even a
// death, therefore waits until the frog has landed and is idle again.
void Frog::UpdateIdle(float dt) {
    DriftWithRide(dt);
    if (!commandQueue.empty()) {
        int command = commandQueue.front();
        commandQueue.pop_front();
        IssueCommand(command);
    }
    const Sounds& sounds = FrogSounds();
    SoundEngine& engine = SoundEngine::Instance();
    // The command just issued may have started a jump or a death, so the croak is cut off before
    // the looping code below can restart it.
    if (state != FS_IDLE) {
        engine.Stop(sounds.idle);
        return;
    }
    // A frozen frog (the pause draws it with no time passing) is silent:
    // restarting the croak the pause has just stopped would repeat its first
    // few milliseconds for as long as the pause lasts.
    if (dt <= 0.0f) return;
    if (!engine.IsPlaying(sounds.idle)) engine.Play(sounds.idle, x);
    // The idle animation loops and its croak restarts with each loop.
    float idleLength = AnimLengthOf(StateLooks()[FS_IDLE - 1].label);
    // The length test comes first and guards the division; an animation without length never
    // loops.
    if (idleLength > 0.0f && stateTime / idleLength > 1.0f) {
        // The loop keeps the part of the step past its end, so it lasts its
        // length at any rate.
        stateTime = per_second::CarryPastDue(stateTime - idleLength, dt, idleLength);
        engine.Play(sounds.idle, x);
    }
}

void Frog::UpdateMove(float dt) {
    float length = GetStateAnimLength();
    // An animation without length counts as complete, so the frog lands on the first tick of the
    // jump.
    float f = length > 0.0f ? stateTime / length : 1.0f;
    // Only sideways jumps keep their ride: the frog drifts with it.
    DriftWithRide(dt);
    if (landingTarget != nullptr && landingTarget->hasAnchor) {
        // The landing still adds a sideways jump's full distance, so steer to
        // that far short of the anchor: the frog lands on it, not beside it.
        float landingShift = state == FS_MOVE_LEFT || state == FS_MOVE_RIGHT
                                 ? static_cast<float>(MoveDistance(state))
                                 : 0.0f;
        float anchor = std::trunc(landingTarget->x + landingTarget->anchorOffsetX) - landingShift;
        // From 0.8 of the animation on, x is set to the anchor each tick, which removes what is
        // left of the gap and follows a target still moving.
        if (f >= 0.8f) {
            SetX(anchor);
        } else if (f > 0.2f) {
            // Between 0.2 and 0.8 the frog closes part of the gap to where the target will be at
            // 0.8. With length 1.0, stateTime 0.4 and dt 0.1, remaining is 0.4 and a quarter of
            // the gap is covered. The bound of 1 stops a long step from overshooting, and
            // remaining stays above zero because f is below 0.8 here.
            float remaining = 0.8f * length - stateTime;
            float gap = (landingTarget->GetTrackSpeed() * remaining + anchor) - x;
            MoveX(gap * std::min(dt / remaining, 1.0f));
        }
    }
    if (stateTime >= length) {
        // The displacement has to be added while the state is still the jump, since the distance
        // is looked up from it; after the change to idle it would be 0. Attaching comes last, and
        // a null target means landing on the ground, which also releases a ride kept through a
        // sideways jump.
        ApplyStateDisplacement();
        SetState(FS_IDLE);
        AttachTo(landingTarget);
    }
}

// The frog keeps its state; only the nudge clock restarts. At bumpTime 0 BumpOffset gives nothing,
// so the picture starts to move on the next tick that passes time.
void Frog::Refuse(int command) {
    SoundEngine::Instance().Play(FrogSounds().blocked, x);
    bumpCommand = command;
    bumpTime = 0.0f;
}

void Frog::SetLandingTarget(TrackObject* obj) {
    landingTarget = obj;
    landingTargetSet = obj != nullptr;
}

// Carries out a command for a frog on the ground or on a ride other than a truck. A truck death
// needs a truck as ride: without one it falls through to the default case and quits the program.
void Frog::IssueCommand(int command) {
    Game& game = Game::Instance();
    Truck* truck = AsTruck(ride);
    // Piercing and the box and piranha deaths may reach a frog on a truck;
    // they are carried out as on the ground.
    bool groundOnly = command == FS_PIERCED || (command >= FS_KILL_BOX_DROWN && command <= FS_KILL_PIRANHA);
    // Trucks have their own distances and rules, so ordinary commands branch off here before a
    // ground target is computed.
    if (truck != nullptr && !groundOnly) {
        IssueTruckCommand(truck, command);
        return;
    }
    Point p = ToPixel(x, y);
    Box* box = dynamic_cast<Box*>(ride);
    Point target;
    switch (command) {
        case FS_MOVE_LEFT:
        case FS_MOVE_RIGHT:
            // An anchored ride (barrel, lily, box, truck) allows no sideways jumps.
            if (ride != nullptr && ride->hasAnchor) {
                Refuse(command);
                return;
            }
            target = Point{static_cast<int>(x + static_cast<float>(MoveDistance(command))), p.y};
            break;
        case FS_MOVE_UP:
        case FS_MOVE_DOWN: target = Point{p.x, static_cast<int>(y + static_cast<float>(MoveDistance(command)))}; break;
        case FS_CATCH_INSECT:
            SetState(FS_CATCH_INSECT);
            game.CatchInsects();
            return;
        case FS_PIERCED: SetState(FS_PIERCED); return;
        case FS_KILL_BOX_DROWN:
            // The game enters its dying state before the frog does; a frog without a box still
            // dies, only without the box's sound and animation.
            game.SetState(GS_FROG_DYING);
            if (box != nullptr) {
                SoundEngine::Instance().Play(FrogSounds().killBoxDrown, box->x);
                box->GameObject::SetState(OS_BOX_DROWN_KILL);
            }
            SetState(FS_KILL_BOX_DROWN);
            return;
        case FS_KILL_BOX_BOMB:
        case FS_KILL_BOX_HAMMER:
        case FS_KILL_BOX_RED_BUTTON:
        case FS_KILL_PIRANHA:
            game.SetState(GS_FROG_DYING);
            SetState(command);
            return;
        default:
            DebugLog("Invalid command detected.\n");
            PostQuit(-1);
            return;
    }

    BlockInfo& blocks = BlockInfo::Instance();
    // The cell must be free now, and below also at the moment of landing, because blocks can
    // change during the jump. A frog off screen may not jump at all.
    if (!game.IsFrogOnScreen() || game.worldGrid.IsOutside(target.x, target.y) ||
        blocks.IsBlocked(target.x, target.y)) {
        Refuse(command);
        return;
    }
    // A vertical jump lasts 0.8 of the up sprite's animation (the down jump too).
    float lookAhead = 0.0f;
    if (command == FS_MOVE_UP || command == FS_MOVE_DOWN) {
        // The 0.8 matches the faster jump clock: an up animation of 0.5 seconds gives a look-ahead
        // of 0.4. Sideways jumps keep 0 and test the present moment.
        lookAhead = 0.8f * AnimLengthOf(StateLooks()[FS_MOVE_UP - 1].label);
    }
    TrackObject* landing = game.GetTrackObjectAfter(target.x, target.y, lookAhead);
    if (blocks.IsBlockedAfter(target.x, target.y, lookAhead)) {
        Refuse(command);
        return;
    }
    SetLandingTarget(landing);
    // From the ground a truck can be boarded only by jumping up, with the longer 85 step. A
    // sideways or downward jump onto one is refused, and its target is cleared so that it cannot
    // be used at a later landing.
    if (AsTruck(landing) == nullptr) {
        SetState(command);
    } else if (command == FS_MOVE_UP) {
        SetState(FS_MOVE_UP_TRUCK_UP);
    } else {
        SetLandingTarget(nullptr);
        Refuse(command);
    }
}

// Chooses the jump from a truck by what lies at the target. The planned state must agree with the
// target's distance, since the landing adds MoveDistance of the state and not the distance tested
// here. Each jump planned here is vertical, so entering it detaches the frog from this truck.
void Frog::IssueTruckCommand(Truck* truck, int command) {
    Game& game = Game::Instance();
    Point p = ToPixel(x, y);
    int planned = 0;
    Point target;
    switch (command) {
        case FS_MOVE_LEFT:
        case FS_MOVE_RIGHT: Refuse(command); return;
        case FS_MOVE_UP:
            planned = FS_ROCKET_JUMP;
            target = Point{p.x, static_cast<int>(y + 140.0f)};
            break;
        case FS_MOVE_DOWN:
            planned = FS_MOVE_DOWN_TRUCK_DOWN;
            target = Point{p.x, static_cast<int>(y - 85.0f)};
            break;
        case FS_CATCH_INSECT:
            SetState(FS_CATCH_INSECT);
            game.CatchInsects();
            return;
        case FS_KILL_TRUCK_AQUARIUM:
        case FS_KILL_TRUCK_CEMENT_MIXER:
        case FS_KILL_TRUCK_CHEZ_FRED:
        case FS_KILL_TRUCK_ELECTRIC:
        case FS_KILL_TRUCK_GARBAGE:
            game.SetState(GS_FROG_DYING);
            truck->GameObject::SetState(OS_TRUCK_KILL);
            SetState(command);
            return;
        default:
            DebugLog("Invalid command detected.\n");
            PostQuit(-1);
            return;
    }

    if (game.worldGrid.IsOutside(target.x, target.y)) {
        Refuse(command);
        return;
    }
    BlockInfo& blocks = BlockInfo::Instance();
    TrackObject* landing = nullptr;
    if (command == FS_MOVE_DOWN) {
        if (blocks.IsBlocked(target.x, target.y)) {
            Refuse(command);
            return;
        }
        landing = game.GetTrackObjectAt(target.x, target.y);
        // Truck to truck keeps the frog at the same height, so the plain 75 step replaces the 85
        // one that leads down to the ground.
        if (AsTruck(landing) != nullptr) planned = FS_MOVE_DOWN;
    } else if (blocks.IsBlockedAfter(target.x, target.y, rocketJumpLookAhead) ||
               (game.worldGrid.CellAt(target.x, target.y) & CELL_WATER) != 0) {
        // No room (or water) two rows up: a single step instead.
        target = Point{p.x, static_cast<int>(y + 65.0f)};
        if (blocks.IsBlocked(target.x, target.y)) {
            Refuse(command);
            return;
        }
        planned = FS_MOVE_UP_TRUCK_DOWN;
        landing = game.GetTrackObjectAt(target.x, target.y);
        // The test used the ground target 65 up; when a truck is there, the plain 75 step carries
        // the frog onto it.
        if (AsTruck(landing) != nullptr) planned = FS_MOVE_UP;
    } else {
        landing = game.GetTrackObjectAfter(target.x, target.y, rocketJumpLookAhead);
        // Boarding with a rocket jump covers 150 instead of 140, the extra 10 being the truck's
        // height.
        if (AsTruck(landing) != nullptr) planned = FS_ROCKET_JUMP_BOARDING;
    }

    Truck* landingTruck = AsTruck(landing);
    // The transfer is scored when the jump starts, not when it lands.
    if (landingTruck != nullptr) {
        ScreenMessage::Instance().ShowTruckToTruck(GameScore::Instance().AddTruckToTruckTravel());
    }
    // Only a truck becomes the target. Another object found there is passed over, and the frog
    // lands as on the ground.
    SetLandingTarget(landingTruck);
    SetState(planned);
}

// Move keys are taken when the frog is idle or past commandThreshold of its current animation. A
// key pressed late in a jump is thus kept for the landing, while an early one is dropped.
bool Frog::AcceptsMoveKey() {
    if (state == FS_IDLE) return true;
    float length = GetStateAnimLength();
    // An animation without length is always at its end.
    if (length <= 0.0f) return true;
    return stateTime / length > commandThreshold;
}

// Returns true even when the key is ignored, so the result does not tell whether a move was
// queued. The other Command methods do the same.
bool Frog::CommandMoveLeft() {
    if (AcceptsMoveKey()) PushCommand(FS_MOVE_LEFT);
    return true;
}

bool Frog::CommandMoveRight() {
    if (AcceptsMoveKey()) PushCommand(FS_MOVE_RIGHT);
    return true;
}

bool Frog::CommandMoveUp() {
    if (AcceptsMoveKey()) PushCommand(FS_MOVE_UP);
    return true;
}

bool Frog::CommandMoveDown() {
    if (AcceptsMoveKey()) PushCommand(FS_MOVE_DOWN);
    return true;
}

// Has no threshold test, so it can be queued at any point of a jump and then replaces a waiting
// move.
bool Frog::CommandCatchInsects() {
    PushCommand(FS_CATCH_INSECT);
    return true;
}

// Piercing and the deaths may not be displaced by a later command. The range test relies on the
// truck, box and piranha deaths being numbered without a gap.
bool Frog::IsBindingCommand(int command) {
    return command == FS_PIERCED || (command >= FS_KILL_TRUCK_AQUARIUM && command <= FS_KILL_PIRANHA);
}

// The queue holds at most one command: a newer one replaces the waiting one, unless that one is
// binding, in which case nothing changes and false is returned.
bool Frog::PushCommand(int command) {
    if (!commandQueue.empty() && IsBindingCommand(commandQueue.front())) return false;
    commandQueue.clear();
    commandQueue.push_back(command);
    return true;
}

// The new ride hears of the landing while ride still points to the old one, which is told of the
// leaving afterwards. Landing again on the same ride calls neither, and null simply leaves the
// current ride.
void Frog::AttachTo(TrackObject* obj) {
    if (obj != nullptr && obj != ride) obj->OnFrogLands(this);
    if (ride != nullptr && ride != obj) {
        ride->OnFrogLeaves(this);
        ride->frogOn = false;
    }
    ride = obj;
    if (obj != nullptr) obj->frogOn = true;
}

void Frog::Detach() {
    if (ride == nullptr) return;
    ride->OnFrogLeaves(this);
    ride->frogOn = false;
    ride = nullptr;
}

// How far the jump has visibly come, which x and y do not yet contain. Halfway through an upward
// step of 75 it is 37, the fraction being cut off; a frog that took off at y 200 is then at 237
// for GetCurrentPixel.
Point Frog::GetStateDisplacement() {
    if (!IsJumpState(state)) return Point{0, 0};
    float length = GetStateAnimLength();
    float f = length > 0.0f ? std::clamp(stateTime / length, 0.0f, 1.0f) : 1.0f;
    int distance = static_cast<int>(f * static_cast<float>(MoveDistance(state)));
    if (state == FS_MOVE_LEFT || state == FS_MOVE_RIGHT) return Point{distance, 0};
    return Point{0, distance};
}

Point Frog::GetCurrentPixel() {
    Point d = GetStateDisplacement();
    return ToPixel(x + static_cast<float>(d.x), y + static_cast<float>(d.y));
}

// Adds the full distance whatever the clock says, so it must run exactly once per jump, at its
// end.
void Frog::ApplyStateDisplacement() {
    if (!IsJumpState(state)) return;
    float distance = static_cast<float>(MoveDistance(state));
    if (state == FS_MOVE_LEFT || state == FS_MOVE_RIGHT) {
        MoveX(distance);
    } else {
        MoveY(distance);
    }
}

// A frog caught by a bomb, hammer or red button box counts as being where the box is, for as long
// as killingBox is set.
Point Frog::GetLanePixel() const {
    bool trapped = state == FS_KILL_BOX_BOMB || state == FS_KILL_BOX_HAMMER || state == FS_KILL_BOX_RED_BUTTON;
    if (trapped && killingBox != nullptr) return ToPixel(killingBox->x, killingBox->y);
    return ToPixel(x, y);
}

// Has to be called while the frog is still jumping: once the state is FS_KNOCKED_OVER the
// displacement is zero and the picture would fall back to the take-off point.
void Frog::StoreKnockOverOffset() { knockOverOffset = GetStateDisplacement(); }

// Returns a reference to a static label, so it stays valid after the call. For three truck deaths
// the picture follows the truck's direction, with a standing truck counted as moving right; these
// need ride to remain set during the death.
const std::string& Frog::GetSpriteLabel() {
    static const std::string invisible = MakeLabel("INVISIBLE_OBJECT");
    static const std::string killLeft = MakeLabel("FROG_KILL_TRUCK_LEFT");
    static const std::string killRight = MakeLabel("FROG_KILL_TRUCK_RIGHT");
    if (!IsValidState(state)) {
        DebugLog("No sprite label available for frog state.\n");
        return invisible;
    }
    if (state == FS_KILL_TRUCK_CEMENT_MIXER || state == FS_KILL_TRUCK_CHEZ_FRED || state == FS_KILL_TRUCK_GARBAGE) {
        Truck* truck = AsTruck(ride);
        if (truck == nullptr) return invisible;
        return truck->GetTrackSpeed() < 0.0f ? killLeft : killRight;
    }
    return StateLooks()[static_cast<size_t>(state - 1)].label;
}

Point Frog::BumpOffset() const {
    // Outside the nudge there is no shift. Halfway through kBumpSeconds the sine is 1 and the
    // shift reaches the full kBumpPixels.
    if (bumpTime <= 0.0f || bumpTime >= kBumpSeconds) return Point{0, 0};
    // Out and back in one smooth arc; screen y grows downward.
    const float reach = std::sin(3.14159265f * bumpTime / kBumpSeconds) * static_cast<float>(kBumpPixels);
    const int d = static_cast<int>(std::lround(reach));
    switch (bumpCommand) {
        case FS_MOVE_LEFT: return Point{-d, 0};
        case FS_MOVE_RIGHT: return Point{d, 0};
        case FS_MOVE_UP: return Point{0, -d};
        case FS_MOVE_DOWN: return Point{0, d};
        default: return Point{0, 0};
    }
}

// The offset counts y upward. A knocked-over frog adds the stored jump displacement, so it is
// drawn where it was hit although x and y are still those of the take-off.
Point Frog::LookOffset() const {
    if (!IsValidState(state)) return Point{offsetX, offsetY};
    Point offset = stateOffsets[static_cast<size_t>(state - 1)];
    if (state == FS_KNOCKED_OVER) {
        offset.x += knockOverOffset.x;
        offset.y += knockOverOffset.y;
    }
    return offset;
}

// Turns the upward world y into a downward screen y. With height 480, view y 100, frog y 300 and
// offset 20 the result is 480 + 100 - 20 - 300 = 260.
Point Frog::SpriteCorner(const Point& offset) const {
    const Point p = ToPixel(x, y);
    const Point v = ToPixel(Game::Instance().viewPos);
    return Point{p.x - v.x + offset.x, DirectDraw::Instance().height + v.y - offset.y - p.y};
}

// Gives the picture's rectangle with inclusive right and bottom edges, nudge included. When it
// returns false, out is left untouched.
bool Frog::ScreenRect(IRect& out) {
    if (!IsValidState(state)) return false;
    Sprite* sprite = SpriteManager::Instance().GetSprite(GetSpriteLabel(), false);
    if (sprite == nullptr) return false;
    // The sprite is fetched by label from the manager, so its time is set before its crop and size
    // are read.
    sprite->animTime = stateTime;
    const Point bump = BumpOffset();
    const Point corner = SpriteCorner(LookOffset());
    const Point crop = sprite->DrawOffset();
    const int left = corner.x + bump.x + crop.x;
    const int top = corner.y + bump.y + crop.y;
    out = IRect{left, top, left + sprite->GetWidth() - 1, top + sprite->GetHeight() - 1};
    return true;
}

// Only deaths are pulled back onto the screen; other states get the nudge alone. The rectangle
// already contains the nudge, so the correction is added on top of it: a left edge at -20 gives 20
// more to the right.
Point Frog::DrawShift() {
    const Point bump = BumpOffset();
    IRect rect;
    if (!IsDeathState(state) || !ScreenRect(rect)) return bump;
    const DirectDraw& display = DirectDraw::Instance();
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow; a
    // picture wider than the screen is aligned to the left edge.
    const int left = std::clamp(rect.left, 0, std::max(0, display.width - rect.Width()));
    const int top = std::clamp(rect.top, 0, std::max(0, display.height - rect.Height()));
    return Point{bump.x + left - rect.left, bump.y + top - rect.top};
}

// Draws again only the rows from screen row top downward, at the same place as Draw. If the
// picture starts at row 200 and top is 230, the first 30 rows are skipped; a picture no taller
// than that is not drawn.
void Frog::RedrawFrom(int top) {
    if (!IsValidState(state)) return;
    Sprite* sprite = SpriteManager::Instance().GetSprite(GetSpriteLabel(), false);
    if (sprite == nullptr) return;
    sprite->animTime = stateTime;
    const Point shift = DrawShift();
    const Point corner = SpriteCorner(LookOffset());
    // These locals hide the frog's own x and y, which are world positions; SpriteCorner has
    // already used those above.
    const int x = corner.x + shift.x;
    const int y = corner.y + shift.y;
    // Rows of the picture itself, which may be cropped below the corner.
    const int skip = std::max(0, top - (y + sprite->DrawOffset().y));
    if (skip >= sprite->GetHeight()) return;
    sprite->DrawPart(IRect{0, skip, sprite->GetWidth() - 1, sprite->GetHeight() - 1}, x, y + skip);
}

// Both parameters are ignored: the picture always follows stateTime and is not mirrored. The
// offsets have to be stored before the base class draws.
void Frog::Draw(float /*animTime*/, bool /*mirrored*/) {
    static const std::string hammerDown = MakeLabel("HAMMER_DOWN");
    static const std::string explosion = MakeLabel("EXPLOSION");
    if (IsValidState(state)) {
        // Offsets count y upward; the shift is in screen pixels.
        const Point offset = LookOffset();
        const Point shift = DrawShift();
        offsetX = offset.x + shift.x;
        offsetY = offset.y - shift.y;
    }
    VisualObject::Draw(stateTime, false);

    // Drawn after the frog and so on top of it, for hammer and bomb boxes only; other kinds leave
    // overlay null. The overlay shares the frog's stateTime, so both animations start with the
    // death.
    if (killingBox == nullptr) return;
    const std::string* overlay = nullptr;
    Point overlayOffset;
    if (killingBox->kind == TK_BOX_HAMMER) {
        overlay = &hammerDown;
        overlayOffset = hammerDownOffset;
    } else if (killingBox->kind == TK_BOX_BOMB) {
        overlay = &explosion;
        overlayOffset = explosionOffset;
    }
    if (overlay == nullptr) return;
    Sprite* sprite = SpriteManager::Instance().GetSprite(*overlay, false);
    if (sprite == nullptr) return;
    sprite->animTime = stateTime;
    Point v = ToPixel(Game::Instance().viewPos);
    int screenHeight = DirectDraw::Instance().height;
    sprite->Draw(RoundToPixel(x - static_cast<float>(v.x)) + overlayOffset.x,
                 screenHeight - overlayOffset.y - RoundToPixel(y - static_cast<float>(v.y)));
}
