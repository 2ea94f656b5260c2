// The Game's world grid and its queries for track objects.
#include "app/DebugLog.h"
#include "config/SettingsManager.h"
#include "game/Game.h"
#include "objects/TrackObject.h"

// Sizes the grid from the settings and the level. The column width is an integer quotient, so the
// width must divide evenly: 600 units over 12 cells give 50, while 7 cells leave 5 over and fail.
// The count is checked first because the modulo would divide by zero.
bool Game::InitWorldGrid() {
    SettingsManager& settings = SettingsManager::Instance();
    int widthUnits = settings.GetInt("gridWidthUnits");
    int latCells = settings.GetInt("numLatCells");
    int rows = level.cellsPerArea * level.areasInLevel + level.numCellsStartStrip;
    if (latCells <= 0) {
        DebugLog("The number of lateral world cells must be positive, not %i.\n", latCells);
        return false;
    }
    int remainder = widthUnits % latCells;
    if (remainder != 0) {
        DebugLog("The lateral world cells are not aligned to world units. Ramainder %i ", remainder);
        return false;
    }
    return worldGrid.Init(latCells, rows, widthUnits / latCells, LONG_CELL_HEIGHT);
}

// The first match wins. The pointer refers into areas, so it lasts only while that vector is not
// resized.
Area* Game::GetAreaAt(int px, int py) {
    for (Area& area : areas) {
        if (area.Contains(px, py)) return &area;
    }
    return nullptr;
}

namespace {

// The area whose lanes cover the row of py (no clamping: a point below or
// above every area has none).
Area* AreaOfRow(std::vector<Area>& areas, int cellHeight, int py) {
    if (cellHeight <= 0) return nullptr;
    int row = py / cellHeight;
    // Both ends of an area's range are inclusive: at cell height 50, py 149 is row 2 and matches
    // longStart 0, longEnd 2.
    for (Area& area : areas) {
        if (area.longStart <= row && row <= area.longEnd) return &area;
    }
    return nullptr;
}

}  // namespace

TrackObject* Game::GetTrackObjectAt(int px, int py) {
    Area* area = AreaOfRow(areas, worldGrid.cellHeight, py);
    return area != nullptr ? area->GetObjectAt(px, py) : nullptr;
}

TrackObject* Game::GetTrackObjectAfter(int px, int py, float seconds) {
    Area* area = AreaOfRow(areas, worldGrid.cellHeight, py);
    return area != nullptr ? area->GetObjectAfter(px, py, seconds) : nullptr;
}
