// The smooth scaling of the software presentation path: a 32-bit XRGB picture
// scaled bilinearly into a rectangle of any size, as a GPU's linear filter
// does it (pixel centres aligned, edges clamped), in 8-bit fixed point.
//
// Two passes: each changed source row is first widened to the target width
// (kept, so a row that did not change is never widened again), then every
// target row is a mix of two widened rows. The presenter keeps the frame
// converted to XRGB and redraws only the target rows that read a changed
// source row (RowsReading), so a still HUD costs nothing and a scrolling level
// the rows it moves. Both passes mix four pixels at a time (SSE2), or eight
// where the processor has AVX2; all give the same pixels.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

class BilinearScale {
public:
    // The sampling positions of a `sourceWidth` x `sourceHeight` picture shown
    // at `targetWidth` x `targetHeight`.
    void Prepare(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight);
    bool IsPreparedFor(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight) const;

    // Target rows that read any of the source rows first..last (inclusive).
    void RowsReading(int first, int last, int& firstTarget, int& lastTarget) const;
    // Widens source rows first..last of `source` (XRGB, the prepared size).
    void WidenRows(const uint32_t* source, int sourcePitchPixels, int first, int last);
    // Widens source row y, its pixels at `row`.
    void WidenRow(const uint32_t* row, int y);
    // Writes target rows firstTarget..lastTarget from the widened rows;
    // `alpha` goes into bits 24..31.
    void MixRows(uint32_t* target, int targetPitchPixels, int firstTarget, int lastTarget, uint32_t alpha) const;
    // Both, for a whole picture (tests).
    void ScaleRows(const uint32_t* source, int sourcePitchPixels, uint32_t* target, int targetPitchPixels,
                   int firstTarget, int lastTarget, uint32_t alpha);

private:
    struct Tap {
        int near;      // the first source pixel (or row)
        int far;       // the second one, the same at an edge
        uint32_t fraction;  // weight of `far`, 0 .. 256
    };
    static std::vector<Tap> Taps(int source, int target);
    // Eight target pixels read source pixels base .. base + 7.
    struct Octet {
        int base = 0;
        int32_t nearOffsets[8] = {};
        int32_t farOffsets[8] = {};
    };
    // From target pixel x on: the SSE2 loop and the last pixels one by one.
    void WidenRowFrom(const uint32_t* in, uint32_t* out, int x) const;
    void MixRowFrom(const uint32_t* upper, const uint32_t* lower, uint32_t* out, uint32_t fraction, uint32_t alpha,
                    int x) const;
    // Where the processor has AVX2: eight pixels a step.
    void WidenRowAvx2(const uint32_t* in, uint32_t* out) const;
    void MixRowAvx2(const uint32_t* upper, const uint32_t* lower, uint32_t* out, uint32_t fraction,
                    uint32_t alpha) const;

    int sourceWidth = 0, sourceHeight = 0, targetWidth = 0, targetHeight = 0;
    std::vector<Tap> columns;
    std::vector<Tap> rows;
    std::vector<uint32_t> widened;  // sourceHeight rows of targetWidth
    std::vector<uint16_t> weightsLow, weightsHigh;
    std::vector<Octet> octets;
    bool octetsCoverRow = false;
};

}  // namespace platform
