// Which level is being played, how it is laid out and how much of the game is
// left. A plain record held by value in the Game (Game::level).
//
// A world is a fixed vertical sequence of areas numbered from 0; each level
// shows a window of consecutive areas (firstArea .. firstArea + areasInLevel
// - 1). Every finished level moves the window one area up and may widen it;
// a window that would pass area 7 ends the world and the next one starts
// again from area 0 with the harder numbers of its higher level index.
#pragma once

#include <vector>

class Level {
public:
    Level() { Clear(); }

    // Every field zero, both tables empty.
    void Clear();
    // Reads the layout, time, frogs and lives of a fresh game.
    void NewGame();
    // After the last frog of a level reached the goal. False: the world is
    // finished (the record is then already set for the next world's first level).
    bool NextLevel();
    // areasInLevel from levelIndex (3, 4, 5, 6, then 7 from level 14 on).
    void UpdateAreasInLevel();
    // Rows of the world grid for the current level.
    int GetNumLongCells() const;
    // Full level time for the frog now starting; from level 5 on a fixed table.
    void ResetTime();
    // A bonus life, or starScoreBonus points once no bonus life is left.
    void AwardBonusLife();

    int levelIndex = 0;
    int worldIndex = 0;
    int firstArea = 0;
    int numAreas = 0;
    int areasInLevel = 0;
    int numTracksPerArea = 0;
    int numCellsStartStrip = 0;
    int numCellsPerGrassStrip = 0;
    int numCellsPerTrack = 0;
    int cellsPerArea = 0;
    // Seconds; a double, so that thousands of short steps a minute add up
    // to the clock (a float drifted by a step's length within a level).
    double timeLeft = 0.0;
    int numFrogsToGoal = 0;
    int frogsLeft = 0;
    int lives = 0;
    int bonusLivesLeft = 0;
    int starScoreBonus = 0;
    std::vector<int> areaTypes;
    std::vector<float> frogSpeedFactors;

private:
    void ReadFrogSpeedFactors();
};
