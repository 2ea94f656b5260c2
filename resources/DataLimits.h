// How large a data file (a loose file or one entry of the container) of each
// kind may be: a few times the largest one the data tool writes, so that a
// file grown by a damaged download or a hostile hand is refused before it is
// read, instead of taking its size in memory (a 1 GiB tail on the theme
// took 2 GB). The container as a whole is not limited: only its entries.
// tests/tools checks that every generated file stays well inside its limit.
#pragma once

#include <cstddef>

enum class DataKind {
    Picture,  // BMP and JPEG; the largest shipped is a 4.2 MiB BMP
    Sound,    // WAV effects and loops; the largest is 0.5 MiB
    Music,    // Ogg Vorbis; the theme is 0.4 MiB
    Text,     // config.txt, level object files, fonts, frame orders, credits
};

constexpr size_t MaxDataBytes(DataKind kind) {
    switch (kind) {
        case DataKind::Picture: return size_t{16} << 20;
        case DataKind::Sound: return size_t{4} << 20;
        case DataKind::Music: return size_t{4} << 20;
        case DataKind::Text: return size_t{16} << 20;
    }
    return 0;
}

const char* DataKindName(DataKind kind);
