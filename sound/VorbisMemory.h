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
