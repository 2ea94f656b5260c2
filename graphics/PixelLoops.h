// The pixel loops of the alpha and shadow sprites, one row at a time, for
// 16-bit and 32-bit screens.
//
// Alpha blending, per channel c with s, d the source and screen channel
// values: a = 0 keeps the screen pixel, a = 255 takes the source pixel,
// otherwise r = (((s - d) * a) >> 8) + d with an arithmetic shift (rounding
// toward minus infinity). On a 16-bit screen every channel is 5 bits wide, so
// green's lowest bit is 0 in every blended pixel.
//
// Darkening: a shadow pixel P becomes (P >> 1) & halfMask, where halfMask
// clears the bit that would move from one channel into the next.
//
// The 5-6-5 loops work 8 pixels per SSE2 operation (16 per AVX2 operation
// where the processor has it, platform::blit::Avx2Kernels()); every other
// layout takes the plain per-pixel loop. All give identical pixels.
#pragma once

#include <cstdint>

struct ChannelFormat {
    uint32_t maskR = 0xF800, maskG = 0x07E0, maskB = 0x001F;
    int shiftR = 11, shiftG = 6, shiftB = 0;

    bool Is565() const {
        return maskR == 0xF800 && maskG == 0x07E0 && maskB == 0x001F && shiftR == 11 && shiftG == 6 && shiftB == 0;
    }
};

namespace pixel {

void BlendRow16(uint16_t* dst, const uint16_t* src, const uint8_t* alpha, int n, const ChannelFormat& format);
void BlendRow32(uint32_t* dst, const uint32_t* src, const uint8_t* alpha, int n, const ChannelFormat& format);

// keep = NOT((1 << shiftR) | (1 << shiftG) | (1 << shiftB)), halfMask = keep >> 1.
uint16_t HalfMask16(const ChannelFormat& format);
uint32_t HalfMask32(const ChannelFormat& format);

// Darkens dst[i] where shadow[i] is 0xFF (0 leaves it alone).
void DarkenRow16(uint16_t* dst, const uint8_t* shadow, int n, uint16_t halfMask);
void DarkenRow32(uint32_t* dst, const uint8_t* shadow, int n, uint32_t halfMask);

}  // namespace pixel
