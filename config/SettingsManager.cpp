#include "config/SettingsManager.h"

#include <cstring>

#include "app/DebugLog.h"
#include "app/Labels.h"
#include "resources/File.h"

namespace {
const char* const kBlanks = " \t";
}

bool Settings::Load(const std::string& path) {
    fileName = path;
    File file;
    if (!file.Open(path, "r")) {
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
    return true;
}

bool Settings::FindLine(const std::string& key, const char* section, std::string& outLine) const {
    std::string upperKey = key;
    ToUpper(upperKey);
    std::string upperSection;
    if (section != nullptr) {
        upperSection = section;
        ToUpper(upperSection);
    }
    bool inSection = false;
    for (const std::string& line : lines) {
        if (!line.empty() && line[0] == '#') continue;
        StringTokenizer tokens(line, kBlanks);
        if (tokens.GetNumTokens() == 0) continue;
        std::string word = tokens.NextString();
        ToUpper(word);
        if (word == "SECTION") {
            if (tokens.GetNumRemaining() > 0) {
                std::string name = tokens.NextString();
                ToUpper(name);
                if (section != nullptr && name == upperSection) inSection = true;
            } else {
                DebugLog("Section defined without name\n");
            }
        }
        if (word == "ENDSECTION") inSection = false;
        if ((section == nullptr || inSection) && word == upperKey) {
            outLine = line;
            return true;
        }
    }
    return false;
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
    tokens.Skip(1);
    return cache[key] = tokens.NextInt();
}

float SettingsManager::GetFloat(const std::string& key, const char* section) {
    auto& cache = CacheFor(section).floats;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    StringTokenizer tokens = GetTokens(key, section);
    tokens.Skip(1);
    return cache[key] = tokens.NextFloat();
}

bool SettingsManager::GetBool(const std::string& key, const char* section) {
    auto& cache = CacheFor(section).bools;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    StringTokenizer tokens = GetTokens(key, section);
    tokens.Skip(1);
    return cache[key] = tokens.NextBool();
}
