// Fixtures for the resource, settings and pack tool tests: a temporary data
// directory that the FileLoader is pointed at, a debug log inside it that the
// test can read back, and a builder for container files (including damaged
// ones, slot by slot).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/DebugLog.h"
#include "app/Singleton.h"
#include "resources/FileLoader.h"

namespace testfix {

using Bytes = std::vector<uint8_t>;

inline Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

inline void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A fresh directory under the system's temporary directory, removed again
// when the object goes away.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarvellion-test-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data()) != nullptr) path = buffer.data();
    }
    ~TempDir() {
        std::error_code error;
        if (!path.empty()) std::filesystem::remove_all(path, error);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::filesystem::path path;
};

// One directory slot as it will be written: the name bytes are copied as
// given (up to 48), so a test can leave out the terminator on purpose.
struct Slot {
    std::string name;
    uint32_t offset = 0;
    uint32_t size = 0;
};

inline void PutLittleEndian32(Bytes& out, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

inline Bytes MakeContainerRaw(const std::vector<Slot>& slots, const Bytes& payload) {
    Bytes out(32000, 0);
    for (size_t i = 0; i < slots.size() && i < 500; ++i) {
        size_t base = i * 64;
        std::memcpy(out.data() + base, slots[i].name.data(), std::min<size_t>(slots[i].name.size(), 48));
        PutLittleEndian32(out, base + 48, slots[i].offset);
        PutLittleEndian32(out, base + 52, slots[i].size);
    }
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

// A well-formed container holding `files` (name as stored, data) in order.
inline Bytes MakeContainer(const std::vector<std::pair<std::string, Bytes>>& files) {
    std::vector<Slot> slots;
    Bytes payload;
    for (const auto& [name, data] : files) {
        slots.push_back(Slot{name, static_cast<uint32_t>(32000 + payload.size()), static_cast<uint32_t>(data.size())});
        payload.insert(payload.end(), data.begin(), data.end());
    }
    return MakeContainerRaw(slots, payload);
}

// Points the game at a temporary data directory and its log at the same
// temporary place; every singleton is rebuilt for each test.
class DataDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(root.path.empty());
        dataDir = root.path / "data";
        std::filesystem::create_directories(dataDir);
        DestroyAllSingletons();
        oldDataDirectory = FileLoader::HostDataDirectory();
        FileLoader::SetHostDataDirectory(dataDir.string());
        SetDebugLogDirectory(root.path.string());
        ResetDebugLog();
    }
    void TearDown() override {
        DestroyAllSingletons();
        FileLoader::SetHostDataDirectory(oldDataDirectory);
        SetDebugLogDirectory("");
    }

    void WriteData(const std::string& name, const Bytes& bytes) { WriteBytes(dataDir / name, bytes); }
    void WriteData(const std::string& name, const std::string& text) { WriteData(name, ToBytes(text)); }
    void WriteContainer(const Bytes& bytes) { WriteData("Tarvellion.dat", bytes); }

    // The loader built after the files are in place (it decides at
    // construction whether the container is used) and opened.
    FileLoader& StartLoader() {
        DestroyAllSingletons();
        FileLoader& loader = FileLoader::Instance();
        loader.Open();
        return loader;
    }

    std::string Log() const {
        Bytes bytes = ReadBytes(root.path / "debug.txt");
        return std::string(bytes.begin(), bytes.end());
    }
    static size_t CountOf(const std::string& text, const std::string& piece) {
        size_t count = 0;
        for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size())) ++count;
        return count;
    }

    TempDir root;
    std::filesystem::path dataDir;
    std::string oldDataDirectory;
};

}  // namespace testfix
