// The level objects files (invisible blocks, extra water) and the goal lily.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "app/DebugLog.h"
#include "app/Randomizer.h"
#include "config/SettingsManager.h"
#include "game/Game.h"
#include "resources/File.h"
#include "world/BlockInfo.h"
#include "world/InvisibleBlockObject.h"
#include "world/WaterLilyGoal.h"

namespace {

// The values are the first number on a line of the level objects files, so renumbering them would
// change what existing files mean.
enum LevelObjectType { LO_BLOCK = 1, LO_WATER = 2 };

// Every row offset here counts 6 rows per area whatever the settings say.
constexpr int kRowsPerArea = 6;
constexpr int kGoalRowAboveExtraAreas = 19;
// Random draws before the goal search falls back to scanning the row.
constexpr int kGoalDraws = 1000;
constexpr int kFirstGoalColumn = 2;
constexpr int kLastGoalColumn = 17;

// Both tables are indexed by level: the first picks the numbered pair of goal settings, the second
// how many areas the goal row is shifted up by. Level index 7 gives group 3 and 1 extra area, so a
// shift of 6 rows.
const int kGoalGroupIndex[15] = {0, 1, 2, 3, 4, 1, 2, 3, 4, 2, 3, 4, 3, 4, 4};
const int kExtraAreaCount[15] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 3, 3, 4};

// A level index outside the tables uses the nearest end: 20 reads entry 14 and -1 reads entry 0.
int TableIndex(int levelIndex) { return std::clamp(levelIndex, 0, 14); }

}  // namespace

// The list owns the goal lily and the goal pointer only refers into it, so the two are always
// reset together; otherwise the pointer would dangle.
void Game::ClearLevelObjects() {
    goal = nullptr;
    levelObjects.clear();
}

bool Game::LoadLevelObjects() {
    ClearLevelObjects();
    const int latCount = worldGrid.latCount;
    const int longCount = worldGrid.longCount;
    auto insideGrid = [&](int lat, int lon) { return lat >= 0 && lat < latCount && lon >= 0 && lon < longCount; };

    // The last two areas get no file: with 5 areas, i runs from 0 to 2, and with fewer than 3
    // nothing is read.
    for (int i = 0; i + 3 <= level.areasInLevel; ++i) {
        std::string path;
        FormatString(path, "data\\ArbitraryObjects_%02d_%02d.txt", level.worldIndex, level.firstArea + i);
        File file;
        // A level objects file is optional: an area whose file can't be opened adds nothing.
        if (!file.OpenData(path, DataKind::Text)) continue;
        char buffer[2048];
        while (file.ReadLine(buffer, sizeof buffer) != nullptr) {
            if (buffer[0] == '#') continue;
            int type = 0, lat = 0, lon = 0, width = 0, height = 0;
            if (std::sscanf(buffer, "%d, %d, %d, %d, %d", &type, &lat, &lon, &width, &height) != 5) continue;
            // A row past the grid stays past it; clamped first, the shift cannot overflow.
            lon = std::min(lon, longCount) + kRowsPerArea * i;
            if (type != LO_BLOCK && type != LO_WATER) {
                DebugLog(" Invalid arbitrary object type %d.\n", type);
                continue;
            }
            // This must come before the cell is looked up or written. Rows are already shifted
            // here: row 4 in the file for i = 2 is tested as row 16.
            if (!insideGrid(lat, lon)) {
                DebugLog("Level object in %s at cell (%d, %d) lies outside the grid of %d x %d cells; ignored.\n",
                         path.c_str(), lat, lon, latCount, longCount);
                continue;
            }
            Point center = worldGrid.CellCenter(lat, lon);
            if (type == LO_BLOCK) {
                auto block = std::make_unique<InvisibleBlockObject>();
                block->Init(center.x, center.y, width, height);
                levelObjects.push_back(std::move(block));
            } else {
                // The flag is ORed in so the cell's other flags survive. One line floods one cell;
                // its width and height count only for blocks. The random goal search below reads
                // this flag, so the files have to be loaded first.
                worldGrid.CellAt(center.x, center.y) |= CELL_WATER;
            }
        }
        file.Close();
    }

    const int g = kGoalGroupIndex[TableIndex(level.levelIndex)];
    const int e = kExtraAreaCount[TableIndex(level.levelIndex)];
    std::string latKey, longKey;
    FormatString(latKey, "GoalCellLat_%02d_%02d", level.worldIndex, g);
    FormatString(longKey, "GoalCellLong_%02d_%02d", level.worldIndex, g);
    const int lat = SettingsManager::Instance().GetInt(latKey);
    const int lon = SettingsManager::Instance().GetInt(longKey);

    auto placeGoal = [&](int cellLat, int cellLong) {
        auto lily = std::make_unique<WaterLilyGoal>();
        Point center = worldGrid.CellCenter(cellLat, cellLong);
        lily->Place(center.x, center.y);
        // The raw pointer is taken before the move, which leaves the local one empty.
        goal = lily.get();
        levelObjects.push_back(std::move(lily));
    };

    // A -1 in either setting means the level has no fixed goal, and the random search decides.
    if (lat != -1 && lon != -1) {
        // A fixed goal is placed even on water or inside a blocker. As with the
        // level objects, a row past the grid is clamped before the shift so
        // that a huge setting cannot overflow.
        const int goalLong = std::min(lon, longCount) + kRowsPerArea * e;
        if (insideGrid(lat, goalLong)) {
            placeGoal(lat, goalLong);
            return true;
        }
        DebugLog("Goal cell (%d, %d) of %s lies outside the grid of %d x %d cells; placing a random goal.\n", lat,
                 goalLong, latKey.c_str(), latCount, longCount);
    }

    int row = kRowsPerArea * e + kGoalRowAboveExtraAreas;
    if (row >= longCount) {
        DebugLog("Faulty level data: goal row %d lies outside the grid of %d rows.\n", row, longCount);
        row = std::max(0, longCount - 1);
    }
    // The goal row is fixed, so only the column varies; it is passed as the lat.
    auto freeCell = [&](int col) {
        Point center = worldGrid.CellCenter(col, row);
        if (worldGrid.CellAt(center.x, center.y) & CELL_WATER) return false;
        return !BlockInfo::Instance().IsBlocked(center.x, center.y);
    };
    const int spread = kLastGoalColumn - kFirstGoalColumn + 1;
    for (int draw = 0; draw < kGoalDraws; ++draw) {
        // The spread is 16, so the remainder 0 to 15 becomes column 2 to 17.
        int col = rand32767() % spread + kFirstGoalColumn;
        // The column is checked against the grid first, so a narrow grid is never read past its
        // edge.
        if (col < latCount && freeCell(col)) {
            placeGoal(col, row);
            return true;
        }
    }
    // The scan settles what the draws can't: whether the row has a free column at all.
    for (int col = kFirstGoalColumn; col <= kLastGoalColumn && col < latCount; ++col) {
        if (freeCell(col)) {
            placeGoal(col, row);
            return true;
        }
    }
    DebugLog("Faulty level data: no free goal cell in row %d; the goal is put in the centre column.\n", row);
    placeGoal(std::max(0, latCount / 2), row);
    return true;
}
