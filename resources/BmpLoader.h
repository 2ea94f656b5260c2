// Reads Windows bitmap files (uncompressed, 1, 8 or 24 bits, stored bottom-up)
// through File, so from the data container when it is in use. The loaded
// image is top row first; 8-bit pixels keep their indices, 1-bit pixels their
// raw bits (a set bit reads as black, whatever the colour table says: masks
// are drawn with 1 = transparent), 24-bit pixels stay blue, green, red.
//
// A bitmap that cannot be opened or that the loader does not accept is fatal
// to the game: one log line, the failure noted with the file's name
// (app/FatalFailure.h) and onFatal(1), which shows the report and ends the
// process with exit code 1. Tests replace onFatal; when it returns, Load
// returns null.
#pragma once

#include <string>

#include "app/Singleton.h"

class Image;

class BmpLoader : public Singleton<BmpLoader> {
public:
    // A new image owned by the caller, or null after onFatal returned.
    Image* Load(const std::string& path);

    // The limit on width and height; larger headers are taken as damaged.
    static constexpr int kMaxSide = 16384;
    using FatalHandler = void (*)(int exitCode);
    static FatalHandler onFatal;  // the report, then std::exit, by default
};
