// The process-wide registries of sound decoder types: an ordered map from a
// type name to a function that makes a new instance. Two exist,
// SfxRegistry<SfxLoader> ("OggLoader", "WavLoader") and
// SfxRegistry<SfxStreaming> ("OggStreaming"); they are filled by static
// initialisation in SfxRegistry.cpp and walked in name order, so
// "OggLoader" is asked before "WavLoader".
//
// The tables live in SfxRegistry.cpp on purpose: every user of a registry
// refers to that object file, so the linker keeps it, and with it the
// registrations, even though the game library is a static archive.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/DebugLog.h"

template <typename T>
class SfxRegistry {
public:
    using Creator = std::function<std::unique_ptr<T>()>;

    static bool Register(const std::string& name, Creator creator) {
        Entries()[name] = std::move(creator);
        return true;
    }

    // Nothing (and a log line) for a name never registered.
    static std::unique_ptr<T> Create(const std::string& name) {
        auto it = Entries().find(name);
        if (it == Entries().end() || !it->second) {
            DebugLog("Factory: could not create\n\"%s\"", name.c_str());
            return nullptr;
        }
        return it->second();
    }

    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& entry : Entries()) names.push_back(entry.first);
        return names;
    }

    // The title line, every name indented by two blanks, an empty line.
    static void ListEntries(const char* title) {
        if (title != nullptr)
            DebugLog("%s\n", title);
        else
            DebugLog("Factory Entries:\n");
        for (const auto& entry : Entries()) DebugLog("  %s\n", entry.first.c_str());
        DebugLog("\n");
    }

private:
    static std::map<std::string, Creator>& Entries();
};

class SfxLoader;
class SfxStreaming;
template <>
std::map<std::string, SfxRegistry<SfxLoader>::Creator>& SfxRegistry<SfxLoader>::Entries();
template <>
std::map<std::string, SfxRegistry<SfxStreaming>::Creator>& SfxRegistry<SfxStreaming>::Entries();
