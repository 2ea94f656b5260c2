#include "config/SettingsManager.h"

#include <algorithm>
#include <cstring>

#include "app/DebugLog.h"
#include "app/Labels.h"
#include "config/SettingRanges.h"
#include "resources/File.h"

namespace {
const char* const kBlanks = " \t";
}

bool Settings::Load(const std::string& path) {
    fileName = path;
    File file;
    if (!file.OpenData(path, DataKind::Text)) {
        DebugLog("Settings::Load could not open file <%s>\n", path.c_str());
        return false;
    }
    // A 999-byte line buffer: longer lines are read as several lines.
    char buffer[999];
    while (!file.IsEOF()) {
        buffer[0] = '\0';
        if (file.ReadLine(buffer, sizeof buffer) == nullptr) {
            lines.emplace_back();
            break;
        }
        size_t length = std::strlen(buffer);
        if (length > 0 && buffer[length - 1] == '\n') buffer[--length] = '\0';
        // Data files may end their lines in "\r\n".
        if (length > 0 && buffer[length - 1] == '\r') buffer[--length] = '\0';
        lines.emplace_back(buffer, length);
    }
    file.Close();
    BuildIndex();
    return true;
}

namespace {

// The next token of `line` from `pos` on, as StringTokenizer splits them,
// upper-cased; the rest of the line is not split (a long file is indexed at
// start-up).
bool NextWord(const std::string& line, size_t& pos, std::string& out) {
    const size_t start = line.find_first_not_of(kBlanks, pos);
    if (start == std::string::npos) return false;
    const size_t end = std::min(line.find_first_of(kBlanks, start), line.size());
    out.assign(line, start, end - start);
    ToUpper(out);
    pos = end;
    return true;
}

// The key word of a line that is neither a comment nor blank.
bool KeyWord(const std::string& line, std::string& word, size_t& pos) {
    pos = 0;
    if (!line.empty() && line[0] == '#') return false;
    return NextWord(line, pos, word);
}

}  // namespace

void Settings::BuildIndex() {
    anywhere.clear();
    sections.clear();
    bool namelessSection = false;
    std::string word, name;
    size_t pos = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!KeyWord(lines[i], word, pos)) continue;
        if (word == "SECTION" && !NextWord(lines[i], pos, name)) namelessSection = true;
        anywhere.emplace(word, i);  // the first line of a key wins
    }
    if (namelessSection) DebugLog("Section defined without name\n");
}

// Inside a section means: after a "SECTION" line naming it, up to the next
// "ENDSECTION" (a "SECTION" line of another name does not end it).
const Settings::LineIndex& Settings::SectionIndex(const std::string& upperSection) const {
    auto found = sections.find(upperSection);
    if (found != sections.end()) return found->second;
    LineIndex& index = sections[upperSection];
    bool inSection = false;
    std::string word, name;
    size_t pos = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!KeyWord(lines[i], word, pos)) continue;
        if (word == "SECTION" && NextWord(lines[i], pos, name) && name == upperSection) inSection = true;
        if (word == "ENDSECTION") inSection = false;
        if (inSection) index.emplace(word, i);
    }
    return index;
}

bool Settings::FindLine(const std::string& key, const char* section, std::string& outLine) const {
    std::string upperKey = key;
    ToUpper(upperKey);
    const LineIndex* index = &anywhere;
    if (section != nullptr) {
        std::string upperSection = section;
        ToUpper(upperSection);
        index = &SectionIndex(upperSection);
    }
    auto found = index->find(upperKey);
    if (found == index->end()) return false;
    outLine = lines[found->second];
    return true;
}

bool SettingsManager::LoadSettings(const std::string& path) {
    auto settings = std::make_unique<Settings>();
    if (!settings->Load(path)) {
        DebugLog("SettingsManager::LoadSettings: could not load settings <%s>\n", path.c_str());
        return false;
    }
    files.push_back(std::move(settings));
    return true;
}

bool SettingsManager::FindLine(const std::string& key, const char* section, std::string& outLine) const {
    for (const auto& file : files)
        if (file->FindLine(key, section, outLine)) return true;
    DebugLog("SettingsManager: Could not find setting <%s> in section <%s>\n", key.c_str(),
             section != nullptr ? section : "(null)");
    outLine.clear();
    return false;
}

StringTokenizer SettingsManager::GetTokens(const std::string& key, const char* section) const {
    std::string line;
    FindLine(key, section, line);
    return StringTokenizer(line, kBlanks);
}

SettingsManager::SectionCache& SettingsManager::CacheFor(const char* section) {
    return sectionCaches[section != nullptr ? section : ""];
}

int SettingsManager::GetInt(const std::string& key, const char* section) {
    auto& cache = CacheFor(section).ints;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    StringTokenizer tokens = GetTokens(key, section);
    // A missing key or value keeps its 0: only a value the file gives is held to a range.
    const bool given = tokens.GetNumTokens() > 1;
    tokens.Skip(1);
    bool outOfRange = false;
    const int value = tokens.NextInt(outOfRange);
    if (outOfRange)
        DebugLog("SettingsManager: the value of %s lies beyond the 32-bit range; %d is used.\n", key.c_str(), value);
    return cache[key] = given ? ClampSetting(key, value) : value;
}

float SettingsManager::GetFloat(const std::string& key, const char* section) {
    auto& cache = CacheFor(section).floats;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    StringTokenizer tokens = GetTokens(key, section);
    const bool given = tokens.GetNumTokens() > 1;
    tokens.Skip(1);
    const float value = tokens.NextFloat();
    return cache[key] = given ? ClampSetting(key, value) : value;
}

bool SettingsManager::GetBool(const std::string& key, const char* section) {
    auto& cache = CacheFor(section).bools;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    StringTokenizer tokens = GetTokens(key, section);
    tokens.Skip(1);
    return cache[key] = tokens.NextBool();
}
