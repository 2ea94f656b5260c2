// The WAVE parser on a file's bytes in memory.
#include <cstddef>
#include <cstdint>

#include "sound/WavLoader.h"
#include "tests/fuzz/FuzzSupport.h"

// The parser takes its bytes from memory, so no input is written here; the scratch directory is
// merely created before the first run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::DataDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WaveDescription wave;
    if (!WavLoader::Parse(data, size, wave)) {
        if (!wave.data.empty()) fuzzsupport::Fail("a refused file left samples behind");
        return 0;
    }
    if (wave.channels <= 0 || wave.bitsPerSample <= 0 || wave.bitsPerSample % 8 != 0)
        fuzzsupport::Fail("an accepted format the mixer cannot take");
    if (wave.data.empty() || wave.data.size() > size) fuzzsupport::Fail("more samples than the file holds");
    // Both factors are known to be positive by now. For 16-bit stereo a frame is 2 * 2 = 4 bytes,
    // so 100 sample bytes allow at most 25 frames.
    size_t frameBytes = static_cast<size_t>(wave.channels) * static_cast<size_t>(wave.bitsPerSample / 8);
    if (static_cast<size_t>(wave.frames) * frameBytes > wave.data.size())
        fuzzsupport::Fail("a frame count beyond the sample bytes");
    return 0;
}
