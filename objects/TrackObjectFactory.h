// Chooses and creates the object a lane spawns. Two percentage tables, indexed
// [world area index][frogs home], say how likely a road spawn is a truck and a
// river spawn (above an area's bottom lane) is a box; the other choices are
// uniform draws. Created objects are not attached; the caller owns them.
//
// Frogs home past the last column (the last frog of a level celebrating) uses
// the last column; an area index past the last row uses the last row; empty
// tables give 0 percent.
#pragma once

#include <memory>
#include <vector>

#include "app/Singleton.h"

class ObjectTrack;
class TrackObject;

class TrackObjectFactory : public Singleton<TrackObjectFactory> {
public:
    // Reads both tables: Level::numAreas rows of Level::numFrogsToGoal entries.
    bool LoadFrequencies();
    std::unique_ptr<TrackObject> CreateRoadObject(ObjectTrack* track);
    std::unique_ptr<TrackObject> CreateRiverObject(ObjectTrack* track);
    int ChooseTruckKind(int areaIndex);
    int ChooseBoxKind(int areaIndex);

    // The object of a given kind; a kind outside the road (river) kinds logs,
    // posts the quit message and still yields a "Maleformed" car (trunk).
    static std::unique_ptr<TrackObject> MakeRoadObject(int kind);
    static std::unique_ptr<TrackObject> MakeRiverObject(int kind);

    // The table entries that apply to an area index and a frogs-home count.
    int TruckPercent(int areaIndex, int frogsHome) const;
    int BoxPercent(int areaIndex, int frogsHome) const;

    std::vector<std::vector<int>> truckPercent;
    std::vector<std::vector<int>> boxPercent;
};
