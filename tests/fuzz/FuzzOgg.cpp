// The Ogg Vorbis decoders: the loader that decodes a whole file in memory,
// and the streaming decoder that the music plays from, read forward to its
// end and once past it (where it starts the stream again).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sound/OggLoader.h"
#include "sound/OggStreaming.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Enough to read any small input to its end; a stream that decodes to
// more is cut here, as a stuck stream would otherwise run on for ever.
constexpr size_t kStreamBudget = 16u << 20;
constexpr int kPiece = 4096;

void CheckWhole(const uint8_t* data, size_t size) {
    WaveDescription wave;
    if (!OggLoader::Decode(data, size, "fuzz.ogg", wave)) return;
    if (wave.channels <= 0 || wave.bitsPerSample != 16) fuzzsupport::Fail("an accepted stream of no usable format");
    if (wave.data.size() > OggLoader::kMaxDecodedBytes) fuzzsupport::Fail("more samples than the guard allows");
    if (static_cast<size_t>(wave.frames) * static_cast<size_t>(wave.channels) * 2 > wave.data.size())
        fuzzsupport::Fail("a frame count beyond the sample bytes");
}

void CheckStream(const uint8_t* data, size_t size) {
    fuzzsupport::WriteDataFile("fuzz.ogg", data, size);
    OggStreaming stream;
    WaveDescription format;
    if (!stream.Open("data\\fuzz.ogg", format)) return;
    if (!format.data.empty() || format.frames != 0) fuzzsupport::Fail("a stream's description carries samples");
    std::vector<uint8_t> piece(kPiece);
    size_t total = 0;
    int ends = 0;
    while (total < kStreamBudget && ends < 2) {
        int got = stream.Read(piece.data(), kPiece);
        if (got < 0 || got > kPiece) fuzzsupport::Fail("a read outside its buffer");
        if (got == 0) {
            ++ends;
            continue;
        }
        total += static_cast<size_t>(got);
    }
    stream.Close();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::DataDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckWhole(data, size);
    CheckStream(data, size);
    return 0;
}
