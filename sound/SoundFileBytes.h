// A sound file read whole through the file layer (loose or from the data
// container). The loaders and the stream decoder keep the compressed bytes
// in memory; allocation failure is reported with the caller's own line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct SoundFileBytes {
    std::unique_ptr<uint8_t[]> data;
    size_t size = 0;
};

// False when the file is missing or empty (FileUtil::FileLength logs that)
// or when memory runs out (`noMemoryLine` is logged). A file that yields
// fewer bytes than its length keeps the bytes it yielded.
bool ReadSoundFile(const std::string& fileName, SoundFileBytes& out, const char* noMemoryLine);
