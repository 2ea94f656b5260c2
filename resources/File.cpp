#include "resources/File.h"

#include <cstdarg>
#include <cstring>

#include "app/DebugLog.h"
#include "resources/FileLoader.h"

File::~File() { Close(); }

bool File::Open(const std::string& path, const char* mode) {
    Close();
    if (mode != nullptr && mode[0] == 'r') {
        const ContainerEntry* found = nullptr;
        handle = FileLoader::Instance().OpenFile(path, found);
        entry = handle != nullptr ? found : nullptr;
        position = 0;
    } else {
        handle = std::fopen(FileUtil::HostPath(path).c_str(), mode != nullptr ? mode : "r");
    }
    return handle != nullptr;
}

bool File::OpenData(const std::string& path, DataKind kind) {
    if (!Open(path, "rb")) return false;
    const long size = GetSize();
    if (size >= 0 && static_cast<unsigned long>(size) <= MaxDataBytes(kind)) return true;
    DebugLog("%s is %ld bytes, more than the %zu a %s may have.\n", path.c_str(), size, MaxDataBytes(kind),
             DataKindName(kind));
    Close();
    return false;
}

const char* DataKindName(DataKind kind) {
    switch (kind) {
        case DataKind::Picture: return "picture";
        case DataKind::Sound: return "sound";
        case DataKind::Music: return "music file";
        case DataKind::Text: return "text file";
    }
    return "file";
}

void File::Close() {
    if (handle != nullptr && entry == nullptr) std::fclose(handle);
    handle = nullptr;
    entry = nullptr;
    position = 0;
}

bool File::IsOpen() const { return handle != nullptr; }

// The container handle is shared by every entry; each File keeps its own
// position and puts the shared handle there before it reads, so two entries
// read alternately still see only their own bytes.
bool File::PlaceEntryHandle() {
    return std::fseek(handle, static_cast<long>(entry->offset) + position, SEEK_SET) == 0;
}

long File::EntryRemaining() const { return static_cast<long>(entry->size) - position; }

size_t File::Read(void* buffer, size_t n) {
    if (handle == nullptr || buffer == nullptr || n == 0) return 0;
    if (entry == nullptr) return std::fread(buffer, 1, n, handle);
    long remaining = EntryRemaining();
    if (remaining <= 0 || !PlaceEntryHandle()) return 0;
    if (n > static_cast<size_t>(remaining)) n = static_cast<size_t>(remaining);
    size_t got = std::fread(buffer, 1, n, handle);
    position += static_cast<long>(got);
    return got;
}

size_t File::Write(const void* buffer, size_t n) {
    if (handle == nullptr || entry != nullptr || buffer == nullptr) return 0;
    return std::fwrite(buffer, 1, n, handle);
}

bool File::IsEOF() {
    if (handle == nullptr) return true;
    if (entry != nullptr) return EntryRemaining() <= 0;
    // The end is reached once the position stands at the end of the file,
    // not only after a read has failed there (as feof would report).
    int c = std::fgetc(handle);
    if (c == EOF) return true;
    std::ungetc(c, handle);
    return false;
}

long File::Tell() {
    if (handle == nullptr) return -1;
    if (entry != nullptr) return position;
    return std::ftell(handle);
}

void File::Seek(int origin, long offset) {
    if (handle == nullptr) return;
    if (entry == nullptr) {
        int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
        std::fseek(handle, offset, whence);
        return;
    }
    long base = origin == 1 ? position : origin == 2 ? static_cast<long>(entry->size) : 0;
    long target = base + offset;
    // A window never reaches outside its entry.
    if (target < 0) target = 0;
    if (target > static_cast<long>(entry->size)) target = static_cast<long>(entry->size);
    position = target;
}

long File::GetSize() {
    if (handle == nullptr) return 0;
    if (entry != nullptr) return static_cast<long>(entry->size);
    long old = std::ftell(handle);
    std::fseek(handle, 0, SEEK_END);
    long size = std::ftell(handle);
    std::fseek(handle, old, SEEK_SET);
    return size;
}

char* File::ReadLine(char* buffer, int n) {
    if (buffer == nullptr || n < 1 || IsEOF()) return nullptr;
    if (entry == nullptr) return std::fgets(buffer, n, handle);
    long limit = EntryRemaining();
    if (limit > n - 1) limit = n - 1;
    if (!PlaceEntryHandle()) return nullptr;
    // fgets with a size of limit + 1 reads at most `limit` characters, so
    // the line never runs on into the next entry's data.
    if (std::fgets(buffer, static_cast<int>(limit) + 1, handle) == nullptr) return nullptr;
    long now = std::ftell(handle);
    position = now >= 0 ? now - static_cast<long>(entry->offset) : position + static_cast<long>(std::strlen(buffer));
    return buffer;
}

void File::Printf(const char* format, ...) {
    if (handle == nullptr || entry != nullptr) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(handle, format, args);
    va_end(args);
}
