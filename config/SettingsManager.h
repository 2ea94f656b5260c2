// The sectioned settings file (config.txt) and typed, cached lookups by key.
//
// Settings holds one loaded file as its lines. The SettingsManager holds the
// loaded files and answers GetInt/GetFloat/GetBool; every answer, found or
// not, is cached per section, type and key (the key exactly as the caller
// spelled it) for the whole run, so a missing key is logged once per key and
// type and a change to the file after start-up has no effect. File matching
// is case-insensitive; a missing key, a line without a value or a value that
// does not convert yields 0, 0.0 or false.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "config/StringTokenizer.h"

class Settings {
public:
    bool Load(const std::string& path);
    // The whole line holding `key` (in `section`, or anywhere when null).
    bool FindLine(const std::string& key, const char* section, std::string& outLine) const;

    std::string fileName;
    std::vector<std::string> lines;
};

class SettingsManager : public Singleton<SettingsManager> {
public:
    bool LoadSettings(const std::string& path);
    bool FindLine(const std::string& key, const char* section, std::string& outLine) const;
    StringTokenizer GetTokens(const std::string& key, const char* section) const;

    int GetInt(const std::string& key, const char* section = nullptr);
    float GetFloat(const std::string& key, const char* section = nullptr);
    bool GetBool(const std::string& key, const char* section = nullptr);

private:
    struct SectionCache {
        std::map<std::string, int> ints;
        std::map<std::string, float> floats;
        std::map<std::string, bool> bools;
    };
    SectionCache& CacheFor(const char* section);

    std::vector<std::unique_ptr<Settings>> files;
    std::map<std::string, SectionCache> sectionCaches;
};
