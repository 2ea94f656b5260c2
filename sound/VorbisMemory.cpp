#include "sound/VorbisMemory.h"

#include <climits>

namespace {
size_t ReadNothing(void*, size_t, size_t, void*) { return 0; }
int SeekFails(void*, ogg_int64_t, int) { return -1; }
int CloseNothing(void*) { return 0; }
long TellNothing(void*) { return -1; }
}  // namespace

int OpenVorbisFromMemory(OggVorbis_File& file, const uint8_t* bytes, size_t size) {
    if (bytes == nullptr || size == 0 || size > static_cast<size_t>(LONG_MAX)) return OV_EREAD;
    const ov_callbacks callbacks = {ReadNothing, SeekFails, CloseNothing, TellNothing};
    // vorbisfile copies the initial bytes into its own sync buffer and never
    // writes through the pointer, whatever its declaration says.
    char* initial = reinterpret_cast<char*>(const_cast<uint8_t*>(bytes));
    return ov_open_callbacks(nullptr, &file, initial, static_cast<long>(size), callbacks);
}
