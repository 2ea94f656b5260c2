// A sound file decoder chosen by file name: the sound engine keeps one
// instance of every registered loader and asks each in registry order. A
// loader holds no state; Load() logs its own failures and leaves `out` empty.
#pragma once

#include <string>

#include "sound/WaveDescription.h"

class SfxLoader {
public:
    virtual ~SfxLoader() = default;
    virtual bool CanLoad(const std::string& fileName) = 0;
    virtual bool Load(const std::string& fileName, WaveDescription& out) = 0;
};
