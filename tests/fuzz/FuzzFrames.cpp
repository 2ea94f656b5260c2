// The frames file of an animated sprite: one frame index per line.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "resources/FileLoader.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::DataDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::WriteDataFile("FuzzFrames.txt", data, size);
    std::vector<int> frames;
    if (!FileLoader::Instance().ReadFrameSequence("Fuzz", frames)) fuzzsupport::Fail("an existing frames file was not read");
    // Every frame needs at least one character of its own line.
    if (frames.size() > size) fuzzsupport::Fail("more frames than characters");
    return 0;
}
