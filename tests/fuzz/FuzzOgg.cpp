// The Ogg Vorbis decoders: the loader that decodes a whole file in memory,
// and the streaming decoder that the music plays from, read forward to its
// end and once past it (where it starts the stream again).
//
// Every Ogg page carries a CRC, so nearly every mutation would be refused by
// libogg before a Vorbis packet is looked at: the target first writes the
// right CRC into each whole page it finds, then decodes that.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "sound/OggLoader.h"
#include "sound/OggStreaming.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Enough to read any small input to its end; a stream that decodes to
// more is cut here, as a stuck stream would otherwise run on for ever.
constexpr size_t kStreamBudget = 16u << 20;
constexpr int kPiece = 4096;
constexpr size_t kPageHeader = 27;

// Ogg's CRC-32: polynomial 0x04C11DB7, not reflected, starting at 0.
uint32_t OggCrc(const uint8_t* bytes, size_t size) {
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        crc ^= static_cast<uint32_t>(bytes[i]) << 24;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

void FixPageChecksums(std::vector<uint8_t>& bytes) {
    size_t at = 0;
    while (at + kPageHeader <= bytes.size()) {
        if (std::memcmp(bytes.data() + at, "OggS", 4) != 0) {
            ++at;
            continue;
        }
        const size_t segments = bytes[at + 26];
        if (at + kPageHeader + segments > bytes.size()) break;
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) body += bytes[at + kPageHeader + i];
        const size_t pageSize = kPageHeader + segments + body;
        if (at + pageSize > bytes.size()) break;
        std::memset(bytes.data() + at + 22, 0, 4);
        const uint32_t crc = OggCrc(bytes.data() + at, pageSize);
        for (int i = 0; i < 4; ++i) bytes[at + 22 + i] = static_cast<uint8_t>(crc >> (8 * i));
        at += pageSize;
    }
}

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
    std::vector<uint8_t> bytes(data, data + size);
    FixPageChecksums(bytes);
    CheckWhole(bytes.data(), bytes.size());
    CheckStream(bytes.data(), bytes.size());
    return 0;
}
