// A band of lanes of one type (road or river) within the world's vertical
// sequence of areas. Reads its lanes' settings by its world area index, lays
// them on the grid rows longStart .. longEnd and forwards updates and queries
// to them. Held by value in Game::areas, bottom area first; copying or moving
// an area keeps its tracks pointing at their owner.
#pragma once

#include <vector>

#include "objects/GameObject.h"
#include "world/ObjectTrack.h"

class TrackObject;

enum AreaType : int {
    AREA_ROAD_UNDERGROUND = 0,
    AREA_ROAD = 1,
    AREA_RIVER = 2,
};

class Area : public GameObject {
public:
    Area();
    Area(const Area& other);
    Area& operator=(const Area& other);
    Area(Area&& other) noexcept;
    Area& operator=(Area&& other) noexcept;
    ~Area() override = default;

    // areaIndex counts areas within the world (Level::firstArea + i).
    bool Init(int newAreaIndex);
    using GameObject::Update;
    // Tracks from the top one down; moveAll false freezes the frog's lanes.
    void Update(float dt, bool moveAll);
    // The point's row must lie in the area (callers check with longStart/longEnd).
    TrackObject* GetObjectAt(int px, int py);
    TrackObject* GetObjectAfter(int px, int py, float seconds);
    // The clamped grid row of the point lies in [longStart, longEnd].
    bool Contains(int px, int py) const;
    int RowDistance(int row) const;
    float DistanceToNearestObject(float px, float py) const;
    // Over all tracks; none in an empty area.
    const TrackObject* NearestObject(float px, float py) const;
    void ScaleSpeed(float factor);
    // Min and max from the settings; river areas spawn 0.85 times as often apart.
    SpawnIntervals ReadSpawnIntervals(int area, int track) const;

    std::vector<ObjectTrack> tracks;
    int areaType = 0;
    int areaIndex = 0;
    int longStart = 0;
    int longEnd = 0;

private:
    ObjectTrack* TrackOfRow(int py);
    void AdoptTracks();
};
