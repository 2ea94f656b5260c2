// The one table of sane ranges for the counts, sizes and intervals of
// config.txt. A value outside its key's range makes the game unplayable
// (two billion areas never reach the title, a hundred million insects end
// in bad_alloc, a long initInterval stalls every level start), so the
// SettingsManager clamps every looked-up value into its range, with one log
// line naming the key. The ranges keep one game step under 20 ms and the
// game under 256 MiB; every shipped value lies inside its range, and lives
// stop at the ten the HUD can show.
//
// A row names one key, or a family: "*Interval" every key ending so (the
// animation lengths), "MinSpawnInterval_*" every key beginning so. Exact
// rows come first, so a key takes the first row that fits. Keys are
// compared without regard to case, as the file's keys are.
#pragma once

#include <string>

struct SettingRange {
    const char* pattern;
    float low;
    float high;
};

// The row for `key`, or null when the key has no range.
const SettingRange* FindSettingRange(const std::string& key);

// `value` held to the key's range; a value outside is logged once here
// (the callers cache the answer).
int ClampSetting(const std::string& key, int value);
float ClampSetting(const std::string& key, float value);
