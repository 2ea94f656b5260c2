/*
 * Places a strip of lanes on consecutive grid rows, configures each lane from the settings and
 * answers queries by picking or scanning lanes. Init must run first, since it fixes the row range
 * and creates the tracks that the updates and lookups use. Point lookups turn a pixel height into
 * one track, while nearest-object queries compare all of them. Each track holds a pointer back to
 * its area, so whatever replaces the track list has to renew those pointers.
 */
#include "world/Area.h"

#include <cfloat>
#include <string>

#include "app/DebugLog.h"
#include "config/SettingsManager.h"
#include "game/Game.h"

namespace {

// River lanes spawn a little more often than their configured intervals say.
constexpr float kRiverIntervalFactor = 0.85f;

// The fallback also keeps TrackOfRow from dividing by zero while the grid has no cell height.
int CellHeightOfWorld() {
    int cellHeight = Game::Instance().worldGrid.cellHeight;
    return cellHeight > 0 ? cellHeight : LONG_CELL_HEIGHT;
}

// Pads both numbers to two digits: "trackSpeed_" with area 3 and track 1 gives "trackSpeed_03_01".
std::string TrackKey(const char* base, int area, int track) {
    std::string key;
    FormatString(key, "%s%02d_%02d", base, area, track);
    return key;
}

}  // namespace

Area::Area() : GameObject("Area") {}

Area::Area(const Area& other)
    : GameObject(other),
      tracks(other.tracks),
      areaType(other.areaType),
      areaIndex(other.areaIndex),
      longStart(other.longStart),
      longEnd(other.longEnd) {
    // The copied tracks still point at the other area until this call.
    AdoptTracks();
}

Area& Area::operator=(const Area& other) {
    if (this != &other) {
        GameObject::operator=(other);
        tracks = other.tracks;
        areaType = other.areaType;
        areaIndex = other.areaIndex;
        longStart = other.longStart;
        longEnd = other.longEnd;
        AdoptTracks();
    }
    return *this;
}

// Being noexcept lets a vector of areas move its elements when it grows instead of copying them.
Area::Area(Area&& other) noexcept
    : GameObject(std::move(other)),
      tracks(std::move(other.tracks)),
      areaType(other.areaType),
      areaIndex(other.areaIndex),
      longStart(other.longStart),
      longEnd(other.longEnd) {
    AdoptTracks();
}

Area& Area::operator=(Area&& other) noexcept {
    if (this != &other) {
        GameObject::operator=(std::move(other));
        tracks = std::move(other.tracks);
        areaType = other.areaType;
        areaIndex = other.areaIndex;
        longStart = other.longStart;
        longEnd = other.longEnd;
        AdoptTracks();
    }
    return *this;
}

void Area::AdoptTracks() {
    for (ObjectTrack& track : tracks) track.area = this;
}

bool Area::Init(int newAreaIndex) {
    const Level& level = Game::Instance().level;
    // Index and type must be set before the track loop, because the settings keys and the river
    // factor depend on them.
    areaIndex = newAreaIndex;
    if (areaIndex >= 0 && areaIndex < static_cast<int>(level.areaTypes.size())) {
        areaType = level.areaTypes[static_cast<size_t>(areaIndex)];
    } else {
        // Same rule as the factory's tables: past the configured areas the last one applies.
        areaType = level.areaTypes.empty() ? AREA_ROAD : level.areaTypes.back();
        DebugLog("No area type configured for area %d.\n", areaIndex);
    }
    // With a start strip of 2 cells, 6 cells per area and first area 3, area 4 starts at row 2 + 1
    // * 6 = 8; 5 tracks then end at row 12. Without tracks longEnd falls below longStart, so
    // Contains matches no row.
    longStart = level.numCellsStartStrip + (areaIndex - level.firstArea) * level.cellsPerArea;
    longEnd = longStart + level.numTracksPerArea - 1;

    tracks.clear();
    if (level.numTracksPerArea > 0) tracks.resize(static_cast<size_t>(level.numTracksPerArea));
    AdoptTracks();

    SettingsManager& settings = SettingsManager::Instance();
    for (int i = 0; i < static_cast<int>(tracks.size()); ++i) {
        int maxObjects = TruncateToInt(settings.GetFloat("MaxNumObjectsPerTrack"));
        bool dirFlag = settings.GetBool(TrackKey("direction_", areaIndex, i));
        // A set flag means direction 0, a cleared one direction 1.
        int direction = dirFlag ? 0 : 1;
        float trackSpeed = settings.GetFloat(TrackKey("trackSpeed_", areaIndex, i));
        SpawnIntervals intervals = ReadSpawnIntervals(areaIndex, i);
        tracks[static_cast<size_t>(i)].Init(i, this, longStart + i, direction, trackSpeed, maxObjects, intervals);
    }
    return true;
}

SpawnIntervals Area::ReadSpawnIntervals(int area, int track) const {
    SettingsManager& settings = SettingsManager::Instance();
    SpawnIntervals intervals;
    intervals.minSpawnInterval = settings.GetFloat(TrackKey("MinSpawnInterval_", area, track));
    intervals.maxSpawnInterval = settings.GetFloat(TrackKey("MaxSpawnInterval_", area, track));
    if (areaType == AREA_RIVER) {
        intervals.minSpawnInterval *= kRiverIntervalFactor;
        intervals.maxSpawnInterval *= kRiverIntervalFactor;
    }
    return intervals;
}

void Area::Update(float dt, bool moveAll) {
    stateTime += dt;
    for (auto it = tracks.rbegin(); it != tracks.rend(); ++it) it->Update(dt, moveAll);
}

// Returns null for a row outside the tracks, which the point queries pass on as "no object".
ObjectTrack* Area::TrackOfRow(int py) {
    int index = py / CellHeightOfWorld() - longStart;
    if (index < 0 || index >= static_cast<int>(tracks.size())) return nullptr;
    return &tracks[static_cast<size_t>(index)];
}

TrackObject* Area::GetObjectAt(int px, int py) {
    ObjectTrack* track = TrackOfRow(py);
    return track != nullptr ? track->GetObjectAt(px, py) : nullptr;
}

TrackObject* Area::GetObjectAfter(int px, int py, float seconds) {
    ObjectTrack* track = TrackOfRow(py);
    return track != nullptr ? track->GetObjectAfter(px, py, seconds) : nullptr;
}

bool Area::Contains(int px, int py) const {
    int row = Game::Instance().worldGrid.CellIndexOf(px, py).y;
    return longStart <= row && row <= longEnd;
}

// Counts rows to the nearer edge, 0 inside: for rows 8 to 12, row 5 gives 3 and row 14 gives 2.
int Area::RowDistance(int row) const {
    if (row < longStart) return longStart - row;
    if (row > longEnd) return row - longEnd;
    return 0;
}

float Area::DistanceToNearestObject(float px, float py) const {
    // Stays FLT_MAX when there are no tracks, so callers must expect that value.
    float nearest = FLT_MAX;
    for (const ObjectTrack& track : tracks) {
        float distance = track.DistanceToNearestObject(px, py);
        if (distance < nearest) nearest = distance;
    }
    return nearest;
}

const TrackObject* Area::NearestObject(float px, float py) const {
    float nearest = FLT_MAX;
    const TrackObject* found = nullptr;
    for (const ObjectTrack& track : tracks) {
        const TrackObject* object = track.NearestObject(px, py);
        if (object == nullptr) continue;
        const float distance = track.DistanceToNearestObject(px, py);
        // The strict comparison keeps the object of the lower-indexed track on a tie.
        if (distance < nearest) {
            nearest = distance;
            found = object;
        }
    }
    return found;
}

void Area::ScaleSpeed(float factor) {
    for (ObjectTrack& track : tracks) track.ScaleSpeed(factor);
}
