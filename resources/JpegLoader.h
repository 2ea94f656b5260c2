// Decodes colour JPEG files to 24-bit images (blue, green, red) with
// libjpeg. The file is read whole through File first and decoded from
// memory, so an entry of the data container decodes like a loose file.
// Decoding errors are caught: "error while decoding\n" and null.
#pragma once

#include <string>

#include "app/Singleton.h"

class Image;

class JpegLoader : public Singleton<JpegLoader> {
public:
    // A new image owned by the caller, or null.
    Image* Load(const std::string& path);

    // Larger pictures are taken as damaged rather than allocated.
    static constexpr unsigned kMaxSide = 16384;
};
