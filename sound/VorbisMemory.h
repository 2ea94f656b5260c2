// Opens vorbisfile over a source of compressed bytes that it reads a few
// kilobytes at a time through its read callback: the bytes of a file or
// container entry (no copy of the whole file at all) or bytes already in
// memory (no second copy). Seeking always fails, so the stream is decoded
// strictly forward (no length, no seeking, no rewinding except by reopening).
#pragma once

#include <vorbis/vorbisfile.h>

#include <cstddef>
#include <cstdint>

class VorbisSource {
public:
    virtual ~VorbisSource() = default;
    // Up to `n` bytes into `buffer`; 0 at the end.
    virtual size_t Read(void* buffer, size_t n) = 0;
};

class VorbisMemorySource : public VorbisSource {
public:
    VorbisMemorySource(const uint8_t* bytes, size_t size) : bytes(bytes), size(size) {}
    size_t Read(void* buffer, size_t n) override;

private:
    const uint8_t* bytes;
    size_t size;
    size_t position = 0;
};

// vorbisfile's result: 0 on success, negative when the bytes are no Ogg
// Vorbis stream. `source` must live as long as `file` is open; `file` must
// be cleared with ov_clear() only after success.
int OpenVorbis(OggVorbis_File& file, VorbisSource& source);

// ov_read with 16-bit signed little-endian samples, guarded: libvorbis 1.3.7
// divides by values a damaged setup header can make zero (the channel count
// of a mapping's submap in res2_inverse, a residue's grouping), which traps
// with SIGFPE. Such a trap inside this call ends the call with OV_EFAULT;
// the decoder's state is then undefined and `file` may only be cleared.
long ReadVorbisGuarded(OggVorbis_File& file, char* buffer, int length, int* section);
