// Opens vorbisfile over compressed bytes already in memory. The whole file
// is handed over as the decoder's initial data and there is no underlying
// file: every read and seek callback fails, so the stream is decoded
// strictly forward (no length, no seeking, no rewinding except by reopening).
#pragma once

#include <vorbis/vorbisfile.h>

#include <cstddef>
#include <cstdint>

// vorbisfile's result: 0 on success, negative when the bytes are no Ogg
// Vorbis stream. `file` must be cleared with ov_clear() only after success.
int OpenVorbisFromMemory(OggVorbis_File& file, const uint8_t* bytes, size_t size);

// ov_read with 16-bit signed little-endian samples, guarded: libvorbis 1.3.7
// divides by values a damaged setup header can make zero (the channel count
// of a mapping's submap in res2_inverse, a residue's grouping), which traps
// with SIGFPE. Such a trap inside this call ends the call with OV_EFAULT;
// the decoder's state is then undefined and `file` may only be cleared.
long ReadVorbisGuarded(OggVorbis_File& file, char* buffer, int length, int* section);
