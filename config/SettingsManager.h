// The sectioned settings file (config.txt) and typed, cached lookups by key.
//
// Settings holds one loaded file as its lines. The SettingsManager holds the
// loaded files and answers GetInt/GetFloat/GetBool; every answer, found or
// not, is cached per section, type and key (the key exactly as the caller
// spelled it) for the whole run, so a missing key is logged once per key and
// type and a change to the file after start-up has no effect. File matching
// is case-insensitive; a missing key, a line without a value or a value that
// does not convert yields 0, 0.0 or false. Integers beyond 32 bits read as
// the nearest 32-bit value, and every count, size and interval is held to its
// range (config/SettingRanges), each with one log line naming the key.
//
// A file is indexed once when it is loaded: the first line of each key, and
// per section (on its first lookup) the first line inside it, so a lookup
// no longer scans the file. The answers are exactly those of a scan from
// the top; a "SECTION" line without a name is therefore logged once, at
// load, instead of at every scan past it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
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

private:
    // Upper-cased first word -> index of its first line.
    using LineIndex = std::unordered_map<std::string, size_t>;
    void BuildIndex();
    const LineIndex& SectionIndex(const std::string& upperSection) const;

    LineIndex anywhere;
    mutable std::map<std::string, LineIndex> sections;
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
