/*
 * Reads two tables of spawn percentages from the settings and uses them to choose what a road or
 * river lane gets next. A Create call takes the area from the track and the frogs home from the
 * game's level, makes its random draws and passes the chosen kind to the matching Make function.
 * LoadFrequencies sizes the tables from the current level, so it has to run once the level's
 * counts are set.
 */
#include "objects/TrackObjectFactory.h"

#include <string>

#include "app/DebugLog.h"
#include "app/Randomizer.h"
#include "config/SettingsManager.h"
#include "game/Game.h"
#include "objects/Barrel.h"
#include "objects/Box.h"
#include "objects/Car.h"
#include "objects/Hippo.h"
#include "objects/Truck.h"
#include "objects/Trunk.h"
#include "objects/WaterLily.h"
#include "world/Area.h"
#include "world/ObjectTrack.h"

namespace {

// Area 2 with 3 frogs home and base "relFrequBoxPerCent" gives "relFrequBoxPerCent_A02_F03"; both
// numbers count from 0.
std::string FrequencyKey(const char* base, int area, int frogs) {
    std::string key;
    FormatString(key, "%s_A%02d_F%02d", base, area, frogs);
    return key;
}

// Past either end of a table the nearest row and column apply; an empty
// table gives 0 percent.
int Lookup(const std::vector<std::vector<int>>& table, int areaIndex, int frogsHome) {
    if (table.empty()) return 0;
    int rowIndex = areaIndex < 0 ? 0 : areaIndex;
    if (rowIndex >= static_cast<int>(table.size())) rowIndex = static_cast<int>(table.size()) - 1;
    const std::vector<int>& row = table[static_cast<size_t>(rowIndex)];
    // A level with no frogs to bring home yields rows without columns; without this check the
    // column below would become -1.
    if (row.empty()) return 0;
    int column = frogsHome < 0 ? 0 : frogsHome;
    if (column >= static_cast<int>(row.size())) column = static_cast<int>(row.size()) - 1;
    return row[static_cast<size_t>(column)];
}

int AreaIndexOf(const ObjectTrack* track) {
    return track != nullptr && track->area != nullptr ? track->area->areaIndex : 0;
}

int FrogsHome() {
    const Level& level = Game::Instance().level;
    return level.numFrogsToGoal - level.frogsLeft;
}

}  // namespace

bool TrackObjectFactory::LoadFrequencies() {
    const Level& level = Game::Instance().level;
    SettingsManager& settings = SettingsManager::Instance();
    // A negative count becomes 0 here, since the cast to size_t below would turn it into a huge
    // size.
    int rows = level.numAreas > 0 ? level.numAreas : 0;
    int columns = level.numFrogsToGoal > 0 ? level.numFrogsToGoal : 0;
    truckPercent.assign(static_cast<size_t>(rows), std::vector<int>(static_cast<size_t>(columns), 0));
    boxPercent.assign(static_cast<size_t>(rows), std::vector<int>(static_cast<size_t>(columns), 0));
    for (int a = 0; a < rows; ++a) {
        for (int f = 0; f < columns; ++f) {
            truckPercent[static_cast<size_t>(a)][static_cast<size_t>(f)] =
                TruncateToInt(settings.GetFloat(FrequencyKey("relFrequTruckPerCent", a, f)));
            boxPercent[static_cast<size_t>(a)][static_cast<size_t>(f)] =
                TruncateToInt(settings.GetFloat(FrequencyKey("relFrequBoxPerCent", a, f)));
        }
    }
    return true;
}

int TrackObjectFactory::TruckPercent(int areaIndex, int frogsHome) const {
    return Lookup(truckPercent, areaIndex, frogsHome);
}

int TrackObjectFactory::BoxPercent(int areaIndex, int frogsHome) const {
    return Lookup(boxPercent, areaIndex, frogsHome);
}

std::unique_ptr<TrackObject> TrackObjectFactory::CreateRoadObject(ObjectTrack* track) {
    int areaIndex = AreaIndexOf(track);
    int kind = 0;
    // For a non-negative draw the remainder is 0 to 99, so an entry of 0 never gives a truck and
    // 100 always does.
    if (rand32767() % 100 < TruckPercent(areaIndex, FrogsHome())) {
        kind = ChooseTruckKind(areaIndex);
    } else {
        // The draw is used as the kind itself, so the three car kinds have to be numbered 0 to 2.
        kind = rand32767() % 3;
    }
    return MakeRoadObject(kind);
}

std::unique_ptr<TrackObject> TrackObjectFactory::CreateRiverObject(ObjectTrack* track) {
    int areaIndex = AreaIndexOf(track);
    // The bottom lane of an area never carries boxes.
    if (track != nullptr && track->trackIndex > 0 && rand32767() % 100 < BoxPercent(areaIndex, FrogsHome())) {
        return MakeRiverObject(ChooseBoxKind(areaIndex));
    }
    int r1 = rand32767();
    int r2 = rand32767();
    // About 5 draws in 100 take the trunk outright; otherwise r1 picks evenly among four kinds,
    // which have to be consecutive from TK_TRUNK. With r2 = 50, r1 = 6 gives TK_TRUNK + 2. Trunks
    // thus make up about 28.75 percent (5 + 95 / 4), the other three 23.75 percent each.
    int kind = r2 % 100 >= 5 ? TK_TRUNK + r1 % 4 : TK_TRUNK;
    return MakeRiverObject(kind);
}

// Variety grows with the area: area 0 has garbage trucks only, area 1 draws from the first three
// truck kinds, later areas from all five.
int TrackObjectFactory::ChooseTruckKind(int areaIndex) {
    if (areaIndex <= 0) return TK_TRUCK_GARBAGE;
    if (areaIndex == 1) return rand32767() % 3 + TK_TRUCK_GARBAGE;
    return rand32767() % 5 + TK_TRUCK_GARBAGE;
}

// The three box kinds are equally likely in every area and have to be consecutive from
// TK_BOX_HAMMER.
int TrackObjectFactory::ChooseBoxKind(int /*areaIndex*/) { return rand32767() % 3 + TK_BOX_HAMMER; }

std::unique_ptr<TrackObject> TrackObjectFactory::MakeRoadObject(int kind) {
    switch (kind) {
        case TK_RAGTOP_OPEN: return std::make_unique<Car>("RagtopOpen", kind);
        case TK_RAGTOP_CLOSED: return std::make_unique<Car>("RagtopClosed", kind);
        case TK_SMALL_CAR: return std::make_unique<Car>("SmallCar", kind);
        case TK_TRUCK_GARBAGE:
        case TK_TRUCK_CHEZ_FRED:
        case TK_TRUCK_ELECTRIC:
        case TK_TRUCK_AQUARIUM:
        case TK_TRUCK_CEMENT_MIXER: return std::make_unique<Truck>("Truck", kind);
        default:
            DebugLog("Invalid type specified for road object.\n");
            PostQuit(-1);
            // The lane stays consistent until the program ends.
            return std::make_unique<Car>("Maleformed", TK_SMALL_CAR);
    }
}

std::unique_ptr<TrackObject> TrackObjectFactory::MakeRiverObject(int kind) {
    switch (kind) {
        case TK_TRUNK: return std::make_unique<Trunk>("Trunk", kind);
        case TK_BARREL: return std::make_unique<Barrel>("Barrel", kind);
        case TK_HIPPO: return std::make_unique<Hippo>("Hippo", kind);
        case TK_WATER_LILY: return std::make_unique<WaterLily>("WaterLily", kind);
        case TK_BOX_HAMMER: return std::make_unique<Box>("BoxHammer", kind);
        case TK_BOX_RED_BUTTON: return std::make_unique<Box>("BoxRedButton", kind);
        case TK_BOX_BOMB: return std::make_unique<Box>("BoxBomb", kind);
        default:
            DebugLog("Invalid type specified for river object.\n");
            PostQuit(-1);
            return std::make_unique<Trunk>("Maleformed", TK_TRUNK);
    }
}
