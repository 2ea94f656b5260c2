// The data container: its directory, and every entry the directory names
// read through File in each way the game reads (whole, by lines, after
// seeks), as text settings and as a frames file. Each entry must read back
// exactly its own bytes of the container.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "app/Labels.h"
#include "app/Singleton.h"
#include "config/SettingsManager.h"
#include "resources/File.h"
#include "resources/FileLoader.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

constexpr size_t kSlots = 500;
constexpr size_t kSlotSize = 64;
constexpr size_t kNameSize = 48;
const char* const kMissingName = "data\\no such entry";

uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

struct Expected {
    std::string name;
    uint32_t offset;
    uint32_t size;
};

// The entries a lookup by name finds: the first usable slot of each name.
std::vector<Expected> UsableEntries(const uint8_t* data, size_t size) {
    std::vector<Expected> found;
    std::set<std::string> seen;
    std::vector<uint8_t> directory(kSlots * kSlotSize, 0);
    std::memcpy(directory.data(), data, std::min(size, directory.size()));
    for (size_t slot = 0; slot < kSlots; ++slot) {
        const uint8_t* bytes = directory.data() + slot * kSlotSize;
        uint32_t offset = Le32(bytes + kNameSize);
        uint32_t length = Le32(bytes + kNameSize + 4);
        if (length == 0) break;
        if (std::memchr(bytes, 0, kNameSize) == nullptr) continue;
        if (static_cast<uint64_t>(offset) + length > size) continue;
        std::string name(reinterpret_cast<const char*>(bytes));
        // '/' and '\\' both separate folders: the first of two names that
        // differ only there is the one found.
        std::string key = name;
        std::replace(key.begin(), key.end(), '/', '\\');
        if (!seen.insert(key).second) continue;
        found.push_back({name, offset, length});
    }
    return found;
}

void CheckWholeRead(const Expected& entry, const uint8_t* data) {
    File file;
    if (!file.Open(entry.name, "rb")) fuzzsupport::Fail("an entry of the directory was not found");
    if (file.GetSize() != static_cast<long>(entry.size)) fuzzsupport::Fail("an entry of the wrong size");
    std::vector<uint8_t> got(entry.size + 16);
    size_t n = file.Read(got.data(), got.size());
    if (n != entry.size || std::memcmp(got.data(), data + entry.offset, n) != 0)
        fuzzsupport::Fail("an entry read other bytes than its own");
    if (!file.IsEOF() || file.Read(got.data(), 1) != 0) fuzzsupport::Fail("an entry read on past its end");

    file.Seek(2, -3);
    file.Seek(1, -1000000);
    if (file.Tell() != 0) fuzzsupport::Fail("a seek left the entry");
    file.Seek(0, static_cast<long>(entry.size) + 1000);
    if (file.Tell() != static_cast<long>(entry.size)) fuzzsupport::Fail("a seek left the entry");
}

void CheckLines(const Expected& entry, const uint8_t* data) {
    File file;
    if (!file.Open(entry.name, "r")) return;
    std::string joined;
    char line[64];
    while (file.ReadLine(line, sizeof line) != nullptr) joined += line;
    // fgets stops at a zero byte only in the sense that strlen does.
    std::string own(reinterpret_cast<const char*>(data + entry.offset), entry.size);
    if (joined.size() > own.size()) fuzzsupport::Fail("lines ran past the entry's end");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::DataDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::WriteDataFile("Tarvellion.dat", data, size);
    // The container is chosen when the loader is built.
    DestroyAllSingletons();
    FileLoader& loader = FileLoader::Instance();
    if (!loader.UsesContainer()) fuzzsupport::Fail("the container was not found");
    loader.Open();
    const std::vector<Expected> entries = UsableEntries(data, size);
    bool probeListed = false;
    for (const Expected& entry : entries) {
        if (entry.name == kMissingName) probeListed = true;
        // Lookups are lower-cased, so a stored name with capitals is never
        // found (and its lower-case twin would be found instead).
        std::string lower = entry.name;
        ToLower(lower);
        if (lower != entry.name) continue;
        CheckWholeRead(entry, data);
        CheckLines(entry, data);
        Settings settings;
        settings.Load(entry.name);
        std::string name = entry.name;
        const std::string suffix = "frames.txt";
        if (name.rfind("data\\", 0) == 0 && name.size() > 5 + suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            std::vector<int> frames;
            loader.ReadFrameSequence(name.substr(5, name.size() - 5 - suffix.size()), frames);
        }
    }
    // The fuzzer may well name an entry so; only a name the directory does not
    // list must stay unfound.
    File missing;
    if (!probeListed && missing.Open(kMissingName, "rb")) fuzzsupport::Fail("an entry that is not in the directory");
    loader.Close();
    return 0;
}
