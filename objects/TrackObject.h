// An object that travels on an object track and may carry the frog. Created
// by the factory in OS_NEW, appended to its track and attached (Attach puts it
// at the entry edge and into OS_MOVING), then moved and updated by the track
// every tick until the track deletes it. Update also draws it.
//
// Destroying an object that carries the frog leaves the frog without a ride;
// destroying the frog's landing target or killing box clears the frog's
// pointer to it (the frog keeps knowing that a landing target was set).
#pragma once

#include <string>

#include "objects/GameObject.h"
#include "objects/VisualObject.h"

class Frog;
class ObjectTrack;

enum TrackObjectKind : int {
    TK_RAGTOP_OPEN = 0,
    TK_RAGTOP_CLOSED = 1,
    TK_SMALL_CAR = 2,
    TK_TRUCK_GARBAGE = 3,
    TK_TRUCK_CHEZ_FRED = 4,
    TK_TRUCK_ELECTRIC = 5,
    TK_TRUCK_AQUARIUM = 6,
    TK_TRUCK_CEMENT_MIXER = 7,
    TK_TRUNK = 8,
    TK_BARREL = 9,
    TK_HIPPO = 10,
    TK_WATER_LILY = 11,
    TK_BOX_HAMMER = 12,
    TK_BOX_RED_BUTTON = 13,
    TK_BOX_BOMB = 14,
    TK_PIRANHA = 15,
};

// Several classes share numbers: each class uses its own subset.
enum ObjectState : int {
    OS_NEW = 0,
    OS_MOVING = 2,
    OS_DIVING = 3,
    OS_PIRANHA_STRIKE = 3,
    OS_SUBMERGED = 4,
    OS_TRUCK_KILL = 4,
    OS_HIPPO_ANGRY = 5,
    OS_BOX_DROWN_KILL = 5,
    OS_BOX_TRAP_KILL = 6,
    OS_BOX_DONE = 7,
};

class TrackObject : public GameObject, public VisualObject {
public:
    TrackObject(const std::string& name, int kind);
    ~TrackObject() override;

    // Clock, then draw (mirrored when the track runs to the left), then Refresh.
    void Update(float dt) override;
    // Places the object at the track's entry edge on its row.
    virtual bool Attach(ObjectTrack* newTrack);
    virtual void OnFrogLands(Frog* frog);
    virtual void OnFrogLeaves(Frog* frog);

    // Signed speed of the track (positive: moving right); 0 before Attach.
    float GetTrackSpeed() const;
    // The track's direction is 0 (objects move left).
    bool IsMirrored() const;

    ObjectTrack* track = nullptr;
    int kind = 0;
    bool hasAnchor = false;
    float anchorOffsetX = 0.0f;
    bool frogOn = false;
};

// The animation length registered for a normalised label, 0 without one.
float AnimLengthOf(const std::string& label);
