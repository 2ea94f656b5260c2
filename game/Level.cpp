#include "game/Level.h"

#include <string>

#include "app/DebugLog.h"
#include "config/SettingsManager.h"
#include "game/GameScore.h"
#include "game/ScreenMessage.h"
#include "sound/SoundEngine.h"

namespace {

std::string IndexedKey(const char* base, int index) {
    std::string key;
    FormatString(key, "%s%02d", base, index);
    return key;
}

int AreasForLevel(int levelIndex) {
    if (levelIndex <= 4) return 3;
    if (levelIndex <= 8) return 4;
    if (levelIndex <= 11) return 5;
    if (levelIndex <= 13) return 6;
    return 7;
}

// The last world area a level may show; a window reaching past it ends the world.
constexpr int kLastWorldArea = 7;

}  // namespace

void Level::Clear() {
    levelIndex = 0;
    worldIndex = 0;
    firstArea = 0;
    numAreas = 0;
    areasInLevel = 0;
    numTracksPerArea = 0;
    numCellsStartStrip = 0;
    numCellsPerGrassStrip = 0;
    numCellsPerTrack = 0;
    cellsPerArea = 0;
    timeLeft = 0.0f;
    numFrogsToGoal = 0;
    frogsLeft = 0;
    lives = 0;
    bonusLivesLeft = 0;
    starScoreBonus = 0;
    areaTypes.clear();
    frogSpeedFactors.clear();
}

void Level::NewGame() {
    SettingsManager& settings = SettingsManager::Instance();
    levelIndex = 0;
    worldIndex = 0;
    firstArea = 0;
    // Read for completeness of the configuration; areasInLevel is recomputed
    // from the level index before the first level is built.
    settings.GetInt("numWorlds");
    numAreas = settings.GetInt("numAreas");
    areasInLevel = settings.GetInt("numVisibleAreas");
    numTracksPerArea = settings.GetInt("numTracksPerArea");
    numCellsStartStrip = settings.GetInt("numCellsStartStrip");
    numCellsPerTrack = settings.GetInt("numCellsPerTrack");
    numCellsPerGrassStrip = settings.GetInt("numCellsPerGrassStrip");
    timeLeft = settings.GetFloat("levelTimeSeconds");
    numFrogsToGoal = settings.GetInt("numFrogsToGoal");
    frogsLeft = numFrogsToGoal;
    lives = settings.GetInt("numFrogLifes");
    bonusLivesLeft = settings.GetInt("maxNumBonusLifes");
    starScoreBonus = settings.GetInt("starScoreBonus");
    cellsPerArea = numCellsPerGrassStrip + numCellsPerTrack * numTracksPerArea;

    areaTypes.clear();
    for (int i = 0; i < numAreas; ++i) areaTypes.push_back(settings.GetInt(IndexedKey("areaType", i)));
    ReadFrogSpeedFactors();
}

void Level::ReadFrogSpeedFactors() {
    frogSpeedFactors.clear();
    for (int i = 0; i < numFrogsToGoal; ++i) {
        frogSpeedFactors.push_back(SettingsManager::Instance().GetFloat(IndexedKey("frogSpeedFactor", i)));
    }
}

bool Level::NextLevel() {
    levelIndex += 1;
    firstArea += 1;
    bool worldFinished = false;
    if (areasInLevel + firstArea > kLastWorldArea) {
        firstArea = 0;
        worldFinished = true;
    }
    UpdateAreasInLevel();
    ReadFrogSpeedFactors();
    frogsLeft = numFrogsToGoal;
    ResetTime();
    return !worldFinished;
}

void Level::UpdateAreasInLevel() { areasInLevel = AreasForLevel(levelIndex); }

int Level::GetNumLongCells() const {
    return (numCellsPerTrack * numTracksPerArea + numCellsPerGrassStrip) * areasInLevel + numCellsStartStrip;
}

void Level::ResetTime() {
    timeLeft = SettingsManager::Instance().GetFloat("levelTimeSeconds");
    if (levelIndex < 5) return;
    if (levelIndex <= 8) {
        timeLeft = 135.0f;
    } else if (levelIndex <= 11) {
        timeLeft = 180.0f;
    } else if (levelIndex <= 13) {
        timeLeft = 225.0f;
    } else {
        timeLeft = 270.0f;
    }
}

void Level::AwardBonusLife() {
    static const std::string bonusLifeSound = "SOUND_BONUS_LIFE";
    SoundEngine::Instance().Play(bonusLifeSound);
    if (bonusLivesLeft <= 0) {
        GameScore::Instance().score += starScoreBonus;
        ScreenMessage::Instance().ShowBonusPoints(starScoreBonus);
        return;
    }
    bonusLivesLeft -= 1;
    lives += 1;
    ScreenMessage::Instance().ShowBonusLife();
}
