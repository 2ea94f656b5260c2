// A sound file read whole through the file layer (loose or from the data
// container): the WAV loader and the stream decoder keep the bytes in
// memory. A file larger than its kind's limit is refused (logged by File);
// allocation failure is reported with the caller's own line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "resources/DataLimits.h"

struct SoundFileBytes {
    std::unique_ptr<uint8_t[]> data;
    size_t size = 0;
};

// False when the file is missing or empty (FileUtil::FileLength logs that)
// or when memory runs out (`noMemoryLine` is logged). A file that yields
// fewer bytes than its length keeps the bytes it yielded.
bool ReadSoundFile(const std::string& fileName, DataKind kind, SoundFileBytes& out, const char* noMemoryLine);
