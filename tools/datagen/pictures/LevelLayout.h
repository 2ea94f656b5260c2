// The world's fixed layout, shared by the world picture and the data
// checks: the type of each area (as "areaType%02d" in config.txt) and what
// stands on each grass row (as the level object files in content/ list it).
//
// World rows are counted from the bottom of the world picture in rows of 75
// pixels: the start strip is rows 0-1, area k's lanes are rows 6k+2 .. 6k+5
// and its grass rows 6k+6 and 6k+7; the level object file of area k lists
// rows 6k .. 6k+19, written relative to row 6k.
#pragma once

#include <array>

namespace layout {

constexpr int kNumAreas = 7;
// 0 tunnelled road, 1 road, 2 river.
constexpr std::array<int, kNumAreas> kAreaTypes = {1, 2, 0, 2, 1, 2, 0};

// Grass rows: '.' free, 'T' tree, 'R' rock, 'B' bush, 'S' stump (all four
// block the frog), '~' pond water.
struct GrassRow {
    int row;
    const char* cells;  // 20 lateral cells, left to right
};

constexpr std::array<GrassRow, 15> kGrassRows = {{
    {0, "...................."},
    {1, "T..................T"},
    {6, "..R.....~~.....B...."},
    {7, "T...B.......R.....~T"},
    {12, "...T....R......~~..."},
    {13, "B.....~~....T.....R."},
    {18, ".T....B....R....T..."},
    {19, "...~~.....T.....B..S"},
    {24, "S..R.......B....~~.."},
    {25, ".....T..~~.....R...."},
    {30, "..B.....R.....T....."},
    {31, "T....~~....S.....B.."},
    {36, "...R.....T.....~~..."},
    {37, ".B....S.....R......T"},
    {42, "....T.....~~....R..."},
}};
// Row 43, the top grass row of the world, is left open: it holds the goal
// of the last levels.

}  // namespace layout
