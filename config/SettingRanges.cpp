#include "config/SettingRanges.h"

#include <strings.h>

#include <string>

#include "app/DebugLog.h"

namespace {

// Exact keys first, then the families. The bounds say what the game can
// carry, not what is fun: the balance is config.txt's business.
const SettingRange kRanges[] = {
    // The world: a level is numVisibleAreas x (numTracksPerArea x
    // numCellsPerTrack + numCellsPerGrassStrip) + numCellsStartStrip rows of
    // numLatCells cells.
    {"gridWidthUnits", 100, 4000},
    {"numLatCells", 1, 200},
    {"numTracksPerArea", 1, 16},
    {"numCellsPerTrack", 1, 4},
    {"numCellsPerGrassStrip", 0, 8},
    {"numCellsStartStrip", 1, 8},
    {"numAreas", 1, 32},
    {"numVisibleAreas", 1, 10},
    {"numWorlds", 1, 20},
    // Lives, goals, bonuses: the HUD shows at most ten lives.
    {"numFrogsToGoal", 0, 10},
    {"numFrogLifes", 1, 10},
    {"maxNumBonusLifes", 0, 10},
    {"numStarsForBonusLife", 1, 100},
    // What lives at once.
    {"MaxNumObjectsPerTrack", 1, 32},
    {"minNumInsects", 0, 20},
    {"maxNumInsects", 0, 20},
    {"numInitialInsects", 0, 20},
    {"numSpritesInRoadTopLayer", 0, 32},
    {"numSpritesInTopLayer", 0, 32},
    // Weights are summed: two billion each would overflow the sum.
    {"relFrequency*", 0, 1000},
    // Sizes and distances, in world pixels.
    {"catchInsectsDistance", 0, 800},
    {"maxPierceDist", 0, 800},
    {"inGoalDistance", 0, 800},
    {"*ObjectWidth", 1, 800},
    {"*ObjectHeight", 1, 300},
    {"smallFontSizeFactor", 0.1f, 4},
    // Times, in seconds; 0 is a designed value for most (a frog state or a
    // swallowed insect ends at once). The lanes run initInterval seconds in
    // the one step that starts a level: 40 s take 16 ms on the busiest level
    // (bench: BM_SetUpBusiestLevel).
    {"initInterval", 0, 40},
    {"levelTimeSeconds", 1, 3600},
    {"waitAfterFrogDeathInterval", 0, 60},
    {"waitBeforeScrollUpEndLevel", 0, 60},
    {"scoreDisplayTime", 1, 60},
    {"messageInterval", 0, 60},
    {"MinSpawnInterval_*", 0.1f, 600},
    {"MaxSpawnInterval_*", 0.1f, 600},
    {"*Interval", 0, 600},
    {"insectMaxApproachTime", 0, 600},
};

bool Matches(const char* pattern, const std::string& key) {
    const size_t length = std::char_traits<char>::length(pattern);
    if (pattern[0] == '*') {
        const size_t tail = length - 1;
        return key.size() >= tail && strcasecmp(key.c_str() + key.size() - tail, pattern + 1) == 0;
    }
    if (pattern[length - 1] == '*') {
        const size_t head = length - 1;
        return key.size() >= head && strncasecmp(key.c_str(), pattern, head) == 0;
    }
    return strcasecmp(key.c_str(), pattern) == 0;
}

template <typename T>
T Clamp(const std::string& key, T value, const char* format) {
    const SettingRange* range = FindSettingRange(key);
    if (range == nullptr) return value;
    const T low = static_cast<T>(range->low);
    const T high = static_cast<T>(range->high);
    if (value >= low && value <= high) return value;
    const T used = value < low ? low : high;
    DebugLog(format, key.c_str(), value, static_cast<double>(range->low), static_cast<double>(range->high), used);
    return used;
}

}  // namespace

const SettingRange* FindSettingRange(const std::string& key) {
    for (const SettingRange& range : kRanges)
        if (Matches(range.pattern, key)) return &range;
    return nullptr;
}

int ClampSetting(const std::string& key, int value) {
    return Clamp(key, value, "SettingsManager: %s %d is outside %g to %g; %d is used.\n");
}

float ClampSetting(const std::string& key, float value) {
    return Clamp(key, value, "SettingsManager: %s %g is outside %g to %g; %g is used.\n");
}
