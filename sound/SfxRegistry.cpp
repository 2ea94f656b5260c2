#include "sound/SfxRegistry.h"

#include "sound/OggLoader.h"
#include "sound/OggStreaming.h"
#include "sound/WavLoader.h"

// Function-local tables: they exist before the first registration whatever
// order the static initialisers of the program run in.
template <>
std::map<std::string, SfxRegistry<SfxLoader>::Creator>& SfxRegistry<SfxLoader>::Entries() {
    static std::map<std::string, Creator> entries;
    return entries;
}

template <>
std::map<std::string, SfxRegistry<SfxStreaming>::Creator>& SfxRegistry<SfxStreaming>::Entries() {
    static std::map<std::string, Creator> entries;
    return entries;
}

namespace {
[[maybe_unused]] const bool registered =
    SfxRegistry<SfxLoader>::Register("WavLoader", [] { return std::make_unique<WavLoader>(); }) &&
    SfxRegistry<SfxLoader>::Register("OggLoader", [] { return std::make_unique<OggLoader>(); }) &&
    SfxRegistry<SfxStreaming>::Register("OggStreaming", [] { return std::make_unique<OggStreaming>(); });
}  // namespace
