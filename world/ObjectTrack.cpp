/*
 * Runs one lane: each Update advances two clocks, may add a piranha or an object, moves and
 * updates what is there, then drops what has left the world. Init fixes the row, the signed speeds
 * and the limits and, on a river, marks the row's cells as water; it has to run before Update,
 * since the area decides what can spawn. The point and distance queries read the same object list,
 * and the frog's row can halt the lane's motion.
 */
#include "world/ObjectTrack.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "app/DebugLog.h"
#include "app/PerSecond.h"
#include "app/Randomizer.h"
#include "config/SettingsManager.h"
#include "game/Game.h"
#include "graphics/DirectDraw.h"
#include "objects/Box.h"
#include "objects/Piranha.h"
#include "objects/TrackObject.h"
#include "objects/TrackObjectFactory.h"
#include "world/Area.h"

namespace {

// A new piranha starts this far beyond the edge it placed itself at, and is
// deleted once it is further than kPiranhaMargin outside the world.
constexpr float kPiranhaEntryShift = 200.0f;
// Must stay above kPiranhaEntryShift, or a new piranha would be deleted in the step that made it.
constexpr int kPiranhaMargin = 250;

// The fallback keeps the row divisions below from dividing by zero before a grid exists.
int CellHeightOfWorld() {
    int cellHeight = Game::Instance().worldGrid.cellHeight;
    return cellHeight > 0 ? cellHeight : LONG_CELL_HEIGHT;
}

}  // namespace

ObjectTrack::ObjectTrack() : GameObject("ObjectTrack") {}

ObjectTrack::ObjectTrack(const ObjectTrack& other) : GameObject(other) { CopyConfiguration(other); }

ObjectTrack& ObjectTrack::operator=(const ObjectTrack& other) {
    if (this != &other) {
        GameObject::operator=(other);
        objects.clear();
        piranha.reset();
        CopyConfiguration(other);
    }
    return *this;
}

ObjectTrack::ObjectTrack(ObjectTrack&& other) noexcept
    : GameObject(std::move(other)), objects(std::move(other.objects)), piranha(std::move(other.piranha)) {
    // Reading `other` after the moves is fine: only plain members are copied here, and moving the
    // base and the containers leaves those alone.
    CopyConfiguration(other);
    AdoptContents();
}

ObjectTrack& ObjectTrack::operator=(ObjectTrack&& other) noexcept {
    if (this != &other) {
        GameObject::operator=(std::move(other));
        objects = std::move(other.objects);
        piranha = std::move(other.piranha);
        CopyConfiguration(other);
        AdoptContents();
    }
    return *this;
}

ObjectTrack::~ObjectTrack() = default;

void ObjectTrack::CopyConfiguration(const ObjectTrack& other) {
    area = other.area;
    direction = other.direction;
    speed = other.speed;
    piranhaSpeed = other.piranhaSpeed;
    row = other.row;
    rowY = other.rowY;
    maxObjects = other.maxObjects;
    trackIndex = other.trackIndex;
    intervals = other.intervals;
    piranhaChancePerMill = other.piranhaChancePerMill;
}

// Each object keeps a raw pointer to its track, which would otherwise still name the moved-from
// one.
void ObjectTrack::AdoptContents() {
    for (auto& object : objects) object->track = this;
    if (piranha) piranha->track = this;
}

bool ObjectTrack::IsRiver() const { return area != nullptr && area->areaType == AREA_RIVER; }

void ObjectTrack::Init(int newTrackIndex, Area* owner, int newRow, int newDirection, float trackSpeed,
                       int newMaxObjects, const SpawnIntervals& newIntervals) {
    SettingsManager& settings = SettingsManager::Instance();
    piranhaSpeed = settings.GetFloat("piranhaSpeed");
    // The opposite sign to `speed`: in direction 1 objects move right and the piranha left.
    if (newDirection == 1) piranhaSpeed = -piranhaSpeed;
    area = owner;
    direction = newDirection;
    speed = direction == 1 ? trackSpeed : -trackSpeed;
    row = newRow;
    maxObjects = newMaxObjects;
    intervals = newIntervals;
    int cellHeight = CellHeightOfWorld();
    // Centre of the row: row 3 with cells 75 high gives 225 + 37 = 262.
    rowY = row * cellHeight + cellHeight / 2;
    trackIndex = newTrackIndex;
    if (IsRiver()) {
        Grid2D<int, WorldCell>& grid = Game::Instance().worldGrid;
        int y = row * grid.cellHeight;
        // The row check matters because CellAt clamps: a row outside the grid would mark an edge
        // row as water.
        if (grid.HasCells() && row >= 0 && row < grid.longCount) {
            for (int lat = 0; lat < grid.latCount; ++lat) grid.CellAt(lat * grid.cellWidth, y) |= CELL_WATER;
        }
    }
    piranhaChancePerMill = settings.GetInt("spawnPiranhaChancePerMill");
}

bool ObjectTrack::IsFrozenUnderFrog() const {
    const Frog& frog = Game::Instance().frog;
    int cellHeight = CellHeightOfWorld();
    if (ToPixel(frog.x, frog.y).y / cellHeight == row) return true;
    return frog.GetLanePixel().y / cellHeight == row;
}

// Spawning comes first, so a new object is moved and updated in the same step; its clocks run on
// even while the lane is frozen.
void ObjectTrack::Update(float dt, bool moveAll) {
    stateTime += dt;
    Spawn(dt);
    bool move = moveAll || !IsFrozenUnderFrog();
    UpdateObjects(dt, move);
    RemoveLeavers();
}

void ObjectTrack::RemoveLeavers() {
    int worldWidth = Game::Instance().worldGrid.totalWidth;
    // Testing the front is enough, as later objects entered behind it at the same speed. At width
    // 100 in an 800 pixel world, -100 is still kept and 900 is removed.
    if (!objects.empty()) {
        TrackObject* oldest = objects.front().get();
        int px = RoundToPixel(oldest->x);
        const long long margin = oldest->width;  // a width setting may be anything
        if (px < -margin || px >= worldWidth + margin) objects.pop_front();
    }
    if (piranha) {
        int px = RoundToPixel(piranha->x);
        if (px < -kPiranhaMargin || px >= worldWidth + kPiranhaMargin) piranha.reset();
    }
}

// The early returns leave both timers running, so a blocked lane tries again in the next step. A
// piranha can come only while attemptTimer is past its interval, mostly when the lane is full or
// its newest object is in the way.
void ObjectTrack::Spawn(float dt) {
    intervals.spawnTimer += dt;
    intervals.attemptTimer += dt;

    // While the lane is eligible a piranha comes with the setting's chance in
    // every 1/50 s, whatever the step; this resets no timer.
    if (IsRiver() && !piranha && area->areaIndex >= 4 && intervals.attemptTimer > intervals.attemptInterval) {
        const double chance = per_second::ChanceInStep(piranhaChancePerMill / 1000.0, dt);
        if (chance > 0.0 && Randomizer::Instance().RandUnit() < chance) SpawnPiranha();
    }

    if (static_cast<int>(objects.size()) >= maxObjects) return;
    if (!objects.empty()) {
        // A new object waits until the newest one is wholly on screen.
        const TrackObject* newest = objects.back().get();
        // With width 100 on an 800 pixel screen, x must lie strictly between 50 and 750; once the
        // newest object starts to leave, spawning waits until it is gone.
        int half = newest->width / 2;
        int screenWidth = DirectDraw::Instance().width;
        if (!(static_cast<float>(half) < newest->x && newest->x < static_cast<float>(screenWidth - half))) return;
    }
    if (!(intervals.spawnTimer > intervals.minSpawnInterval)) return;
    if (!(intervals.attemptTimer > intervals.attemptInterval)) return;

    // The attempt keeps what is left of this step after it became due, so
    // attempts come every attemptInterval seconds at any step length.
    const float carry = per_second::CarryPastDue(
        std::min(intervals.attemptTimer - intervals.attemptInterval, intervals.spawnTimer - intervals.minSpawnInterval),
        dt, intervals.attemptInterval);
    // Restarted before the draw, so a failed draw also costs a full attempt interval.
    intervals.attemptTimer = carry;
    float span = intervals.maxSpawnInterval - intervals.minSpawnInterval;
    // A lane without a span between its intervals spawns at the first attempt
    // past the minimum instead of dividing by zero.
    if (span > 0.0f) {
        // Past 101 every draw succeeds; capping keeps a long wait over a tiny
        // span from overflowing the integer.
        float chance = std::min((intervals.spawnTimer - intervals.minSpawnInterval) * 100.0f / span, 101.0f);
        // With intervals 2 to 6 and the timer at 4, percent is 50, and 50 of the 101 possible
        // remainders succeed.
        int percent = static_cast<int>(chance);
        if (!(rand32767() % 101 < percent)) return;
    }
    SpawnObject(carry);
}

void ObjectTrack::SpawnPiranha() {
    piranha = std::make_unique<Piranha>("Piranha");
    piranha->Attach(this);
    // Shifts it outward on the side the traffic heads for, from where it swims back against the
    // lane.
    piranha->MoveX(speed >= 0.0f ? kPiranhaEntryShift : -kPiranhaEntryShift);
}

// An unsuitable area returns before spawnTimer is reset, so the next attempt stays due.
void ObjectTrack::SpawnObject(float sinceDue) {
    std::unique_ptr<TrackObject> object;
    int type = area != nullptr ? area->areaType : -1;
    if (type == AREA_ROAD_UNDERGROUND || type == AREA_ROAD) {
        object = TrackObjectFactory::Instance().CreateRoadObject(this);
    } else if (type == AREA_RIVER) {
        object = TrackObjectFactory::Instance().CreateRiverObject(this);
    } else {
        DebugLog("Invalid area type specified for trackobject creation.\n");
        return;
    }
    TrackObject* added = object.get();
    objects.push_back(std::move(object));
    added->Attach(this);
    // It starts one full width outside the screen.
    float shift = static_cast<float>(added->width);
    added->MoveX(speed >= 0.0f ? -shift : shift);
    intervals.spawnTimer = sinceDue;
}

void ObjectTrack::UpdateObjects(float dt, bool move) {
    if (piranha) {
        if (move) {
            piranha->MoveX(dt * piranhaSpeed);
            Frog& frog = Game::Instance().frog;
            Point frogPixel = ToPixel(frog.x, frog.y);
            // PushCommand stands last because it acts on the frog; the strike starts only if the
            // command was accepted.
            if (piranha->state == OS_MOVING && frogPixel.y / CellHeightOfWorld() == row && frog.state == FS_IDLE &&
                piranha->Contains(frogPixel.x, frogPixel.y) && frog.PushCommand(FS_KILL_PIRANHA)) {
                piranha->SetState(OS_PIRANHA_STRIKE);
            }
        }
        piranha->Update(dt);
    }
    for (auto it = objects.begin(); it != objects.end();) {
        TrackObject* object = it->get();
        if (move) object->MoveX(dt * speed);
        object->Update(dt);
        if (object->state == OS_BOX_DONE && dynamic_cast<Box*>(object) != nullptr) {
            // erase returns the next element, so the iterator must not be advanced again here.
            it = objects.erase(it);
        } else {
            ++it;
        }
    }
}

TrackObject* ObjectTrack::GetObjectAt(int px, int py) {
    for (auto& object : objects) {
        if (object->Contains(px, py)) return object.get();
    }
    return nullptr;
}

TrackObject* ObjectTrack::GetObjectAfter(int px, int py, float seconds) {
    // Shifts the point back instead of the objects forward: px 400 at speed 60 for 0.5 s tests
    // 370.
    return GetObjectAt(static_cast<int>(static_cast<float>(px) - seconds * speed), py);
}

const TrackObject* ObjectTrack::NearestObject(float px, float py) const {
    float nearest = FLT_MAX;
    const TrackObject* found = nullptr;
    for (const auto& object : objects) {
        float dx = px - object->x;
        float dy = py - object->y;
        float squared = dx * dx + dy * dy;
        // Strictly less, so the older of two equally near objects wins.
        if (squared < nearest) {
            nearest = squared;
            found = object.get();
        }
    }
    return found;
}

float ObjectTrack::DistanceToNearestObject(float px, float py) const {
    const TrackObject* object = NearestObject(px, py);
    // An empty track answers with a huge but finite distance.
    if (object == nullptr) return std::sqrt(FLT_MAX);
    float dx = px - object->x;
    float dy = py - object->y;
    return std::sqrt(dx * dx + dy * dy);
}

// Keeps the spacing: speed 60 with interval 4 becomes 120 with 2, 240 pixels both times. The
// factor must be positive; attemptInterval is not scaled.
void ObjectTrack::ScaleSpeed(float factor) {
    speed *= factor;
    intervals.minSpawnInterval *= 1.0f / factor;
    intervals.maxSpawnInterval *= 1.0f / factor;
}
