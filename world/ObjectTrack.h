// One lane of an area: objects enter at one screen edge, travel at the lane's
// speed and are deleted beyond the other edge. The track decides when to put a
// new object on the lane (the factory decides which), moves and updates its
// objects (an object's update draws it, so list order is drawing order), and
// owns at most one piranha outside the list, which swims against the traffic.
//
// Ownership: the track owns its objects and its piranha. Moving a track takes
// them along and re-points them at the new track; copying a track copies its
// configuration only (the game copies tracks while they are still empty).
#pragma once

#include <list>
#include <memory>

#include "objects/GameObject.h"

class Area;
class Piranha;
class TrackObject;

// The five spawn clocks and limits of a track, in this order.
struct SpawnIntervals {
    float spawnTimer = 0.0f;        // seconds since the last spawn
    float attemptTimer = 0.0f;      // seconds since the last spawn attempt
    float minSpawnInterval = 0.0f;
    float maxSpawnInterval = 0.0f;
    float attemptInterval = 2.0f;
};

class ObjectTrack : public GameObject {
public:
    ObjectTrack();
    ObjectTrack(const ObjectTrack& other);
    ObjectTrack& operator=(const ObjectTrack& other);
    ObjectTrack(ObjectTrack&& other) noexcept;
    ObjectTrack& operator=(ObjectTrack&& other) noexcept;
    ~ObjectTrack() override;

    // direction 1: objects enter at the left and move right; 0: the reverse.
    void Init(int newTrackIndex, Area* owner, int newRow, int newDirection, float trackSpeed, int newMaxObjects,
              const SpawnIntervals& newIntervals);
    using GameObject::Update;
    // Spawns, moves (unless frozen under a dying frog), updates and removes.
    void Update(float dt, bool moveAll);
    void Spawn(float dt);
    void UpdateObjects(float dt, bool move);

    // Oldest object whose box contains the point; never the piranha.
    TrackObject* GetObjectAt(int px, int py);
    // The object that will contain the point after `seconds` of travel.
    TrackObject* GetObjectAfter(int px, int py, float seconds);
    float DistanceToNearestObject(float px, float py) const;
    // The object whose centre is nearest the point; none on an empty track.
    const TrackObject* NearestObject(float px, float py) const;
    // speed x factor, spawn intervals / factor; compounds. Not the piranha.
    void ScaleSpeed(float factor);

    bool IsRiver() const;

    Area* area = nullptr;
    int direction = 0;
    float speed = 0.0f;
    float piranhaSpeed = 0.0f;
    int row = 0;
    int rowY = 0;
    int maxObjects = 0;
    int trackIndex = 0;
    std::list<std::unique_ptr<TrackObject>> objects;
    SpawnIntervals intervals;
    std::unique_ptr<Piranha> piranha;
    int piranhaChancePerMill = 0;

private:
    void CopyConfiguration(const ObjectTrack& other);
    void AdoptContents();
    bool IsFrozenUnderFrog() const;
    void SpawnPiranha();
    // `sinceDue`: how long ago in this step the spawn became due.
    void SpawnObject(float sinceDue);
    void RemoveLeavers();
};
