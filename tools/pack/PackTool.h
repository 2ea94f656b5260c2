// tarvellion-pack: builds the game's data container from a data directory,
// lists one and unpacks one.
//
// The container is the one the game reads (FileLoader): a 32000-byte
// directory of 500 slots (48-byte zero-terminated name, 32-bit little-endian
// offset and size, 8 unused bytes) followed by the files' bytes. Files are
// stored under the names the game asks for, "data\" + the path below the
// data directory with backslashes between its folders, in lower case, in the
// order of those names, so packing the same directory twice gives the same
// bytes. Packing leaves out hidden files and folders (the build's stamp), the
// files the game writes into its data directory (HighScore.txt,
// tarvellion.cfg, their temporary files, debug.txt) and an older container,
// and names them on one line. Extracting recreates the folders.
//
// Each command returns the process exit code (0 success, 1 refused or
// failed, 2 wrong usage) and writes its messages to `out` and `err`.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace pack {

constexpr size_t kSlotCount = 500;
constexpr size_t kSlotSize = 64;
constexpr size_t kNameSize = 48;
constexpr size_t kDirectorySize = kSlotCount * kSlotSize;
constexpr size_t kMaxFiles = kSlotCount - 1;  // one slot of size 0 ends the directory
constexpr size_t kMaxNameLength = kNameSize - 1;
const std::string kDataPrefix = "data\\";

struct Entry {
    std::string name;
    uint32_t offset = 0;
    uint32_t size = 0;
};

// The entries of a container's directory, read as the game reads it; slots
// the game would ignore (unterminated name, data beyond the end) are left out
// and described in `problems`.
std::vector<Entry> ReadDirectory(const std::vector<uint8_t>& directory, uint64_t containerSize,
                                 std::vector<std::string>& problems);

int Pack(const std::filesystem::path& directory, const std::filesystem::path& output, std::ostream& out,
         std::ostream& err);
int List(const std::filesystem::path& container, std::ostream& out, std::ostream& err);
int Extract(const std::filesystem::path& container, const std::filesystem::path& directory, std::ostream& out,
            std::ostream& err);

// Runs the command line (argv[1] is the command).
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace pack
