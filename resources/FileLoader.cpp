#include "resources/FileLoader.h"

#include <cstring>

#include "app/DebugLog.h"
#include "app/Labels.h"
#include "platform/FileService.h"
#include "resources/File.h"

namespace {

constexpr size_t kSlotCount = 500;
constexpr size_t kSlotSize = 64;
constexpr size_t kNameSize = 48;
constexpr size_t kDirectorySize = kSlotCount * kSlotSize;

std::string& HostDataDirectoryStorage() {
    static std::string directory = "data";
    return directory;
}

// A loose file or the container, opened the safe way; a name that is there
// but cannot be read is logged (a missing one is the callers' business).
FILE* OpenHostFile(const std::string& hostPath) {
    platform::FileOutcome outcome;
    FILE* file = platform::OpenFileForReading(hostPath, platform::FileOrigin::GameData, outcome);
    if (file == nullptr && outcome.status != platform::FileStatus::Missing)
        DebugLog("Cannot read <%s>: %s.\n", hostPath.c_str(), outcome.reason.c_str());
    return file;
}

// The container stores names in lower case with backslashes between
// folders; a '/' in a stored name or in a name asked for means the same.
void BackslashFolders(std::string& name) {
    for (char& c : name)
        if (c == '/') c = '\\';
}

std::string ContainerKey(const std::string& name) {
    std::string key = name;
    ToLower(key);
    BackslashFolders(key);
    return key;
}

uint32_t ReadLittleEndian32(const unsigned char* bytes) {
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

}  // namespace

void FileLoader::SetHostDataDirectory(const std::string& directory) { HostDataDirectoryStorage() = directory; }

const std::string& FileLoader::HostDataDirectory() { return HostDataDirectoryStorage(); }

FileLoader::FileLoader() {
    containerPath = dataDir + "Tarvellion.dat";
    // Evaluated while useContainer is still false, so this looks on disk.
    useContainer = Exists(containerPath);
}

FileLoader::~FileLoader() { Close(); }

std::string FileLoader::ContainerHostPath() const { return FileUtil::HostPath(containerPath); }

bool FileLoader::Open() {
    if (!useContainer) return true;
    if (container != nullptr) Close();
    container = OpenHostFile(FileUtil::HostPath(containerPath));
    if (container == nullptr) {
        DebugLog("DataFile %s could not be opened.\n", containerPath.c_str());
        return false;
    }
    std::vector<unsigned char> raw(kDirectorySize, 0);
    size_t got = std::fread(raw.data(), 1, kDirectorySize, container);

    long containerSize = 0;
    if (std::fseek(container, 0, SEEK_END) == 0) containerSize = std::ftell(container);
    std::fseek(container, 0, SEEK_SET);

    ReadDirectory(raw, containerSize);
    return got == kDirectorySize;
}

// The directory is outside data: a slot whose name runs past its 48 bytes or
// whose data would lie beyond the end of the container is left out (and
// reported once, here), so no read can ever leave the container's bytes.
void FileLoader::ReadDirectory(const std::vector<unsigned char>& raw, long containerSize) {
    directory.clear();
    for (size_t slot = 0; slot < kSlotCount; ++slot) {
        const unsigned char* bytes = raw.data() + slot * kSlotSize;
        uint32_t offset = ReadLittleEndian32(bytes + kNameSize);
        uint32_t size = ReadLittleEndian32(bytes + kNameSize + 4);
        if (size == 0) break;
        const void* terminator = std::memchr(bytes, 0, kNameSize);
        if (terminator == nullptr) {
            DebugLog("Container slot %u has an unterminated name and is ignored.\n", static_cast<unsigned>(slot));
            continue;
        }
        uint64_t end = static_cast<uint64_t>(offset) + size;
        if (containerSize < 0 || end > static_cast<uint64_t>(containerSize)) {
            DebugLog("Container entry %s lies beyond the end of the container and is ignored.\n",
                     reinterpret_cast<const char*>(bytes));
            continue;
        }
        ContainerEntry item;
        item.name = reinterpret_cast<const char*>(bytes);
        BackslashFolders(item.name);
        item.offset = offset;
        item.size = size;
        directory.push_back(std::move(item));
    }
}

void FileLoader::Close() {
    if (container != nullptr) std::fclose(container);
    container = nullptr;
}

const ContainerEntry* FileLoader::FindEntry(const std::string& lowerName) const {
    for (const ContainerEntry& item : directory)
        if (item.name == lowerName) return &item;
    return nullptr;
}

bool FileLoader::Exists(const std::string& name) {
    if (!useContainer) {
        FILE* file = OpenHostFile(FileUtil::HostPath(name));
        if (file == nullptr) return false;
        std::fclose(file);
        return true;
    }
    return FindEntry(ContainerKey(name)) != nullptr;
}

bool FileLoader::ExistsInDataDir(const std::string& name, const std::string& suffix) {
    return Exists(dataDir + name + suffix);
}

FILE* FileLoader::OpenFile(const std::string& name, const ContainerEntry*& entryOut) {
    entryOut = nullptr;
    if (!useContainer) return OpenHostFile(FileUtil::HostPath(name));
    const std::string lowerName = ContainerKey(name);
    const ContainerEntry* found = FindEntry(lowerName);
    if (found == nullptr || container == nullptr) {
        DebugLog("Could not find file in container %s\n", lowerName.c_str());
        return nullptr;
    }
    if (std::fseek(container, static_cast<long>(found->offset), SEEK_SET) != 0) return nullptr;
    entryOut = found;
    return container;
}

void FileLoader::SetLanguage(const std::string& code) { language = code; }

std::string FileLoader::PictureFolder(const std::string& name) {
    if (language != "en") {
        const std::string folder = dataDir + "lang\\" + language + "\\";
        if (Exists(folder + name + ".bmp") || Exists(folder + name + ".jpg")) return folder;
    }
    return dataDir;
}

bool FileLoader::ReadFrameSequence(const std::string& name, std::vector<int>& list) {
    list.clear();
    if (!ExistsInDataDir(name, "Frames.txt")) return false;
    File file;
    if (file.OpenData(dataDir + name + "Frames.txt", DataKind::Text) && !file.IsEOF()) {
        char line[1024];
        do {
            if (file.ReadLine(line, sizeof line) == nullptr) break;
            int frame = 0;
            // A line without a number (a blank last line) adds no frame.
            if (std::sscanf(line, "%d", &frame) == 1) list.push_back(frame);
        } while (!file.IsEOF());
    }
    file.Close();
    return true;
}
