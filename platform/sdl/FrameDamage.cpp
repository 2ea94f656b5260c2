/*
 * Does the bookkeeping around Find(): the map of blocks worth comparing, filled before it, and the
 * rectangles, grown while it runs. The map serves a single Find(), which clears it at its end, so
 * LimitTo() has to come before each call it is meant to limit. AddBand() needs the bands from top
 * to bottom, as a rectangle grows only from the band directly above.
 */
#include "platform/sdl/FrameDamage.h"

namespace platform {

void FrameDamage::LimitTo(const std::vector<Rect>& written, const std::vector<Rect>& writtenBefore, int width,
                          int height) {
    limitBlocks = (width + kBlockPixels - 1) / kBlockPixels;
    const int bands = (height + kBandRows - 1) / kBandRows;
    mayDiffer.assign(size_t(bands) * size_t(limitBlocks), uint8_t{0});
    for (const std::vector<Rect>* areas : {&written, &writtenBefore}) {
        for (const Rect& area : *areas) {
            const int left = std::max(area.left, 0), right = std::min(area.right, width);
            const int top = std::max(area.top, 0), bottom = std::min(area.bottom, height);
            if (left >= right || top >= bottom) continue;
            for (int band = top / kBandRows; band <= (bottom - 1) / kBandRows; ++band) {
                uint8_t* row = mayDiffer.data() + size_t(band) * size_t(limitBlocks);
                // The right edge is exclusive: an area from 30 to 33 fills blocks 0 and 1, since
                // (33 - 1) / 32 is 1.
                std::fill(row + left / kBlockPixels, row + (right - 1) / kBlockPixels + 1, uint8_t{1});
            }
        }
    }
}

void FrameDamage::AddBand(int bandTop, int bandBottom, int width) {
    stillOpen.clear();
    const int blocks = int(changed.size());
    for (int block = 0; block < blocks;) {
        if (!changed[size_t(block)]) {
            ++block;
            continue;
        }
        const int first = block;
        while (block < blocks && changed[size_t(block)]) ++block;
        const int left = first * kBlockPixels;
        const int right = std::min(block * kBlockPixels, width);
        // Both edges must match exactly; a run that grew or shrank by a block starts a new
        // rectangle.
        const auto same = std::find_if(open.begin(), open.end(),
                                       [&](size_t i) { return rects[i].left == left && rects[i].right == right; });
        if (same != open.end()) {
            rects[*same].bottom = bandBottom;
            stillOpen.push_back(*same);
        } else {
            rects.push_back(Rect{left, bandTop, right, bandBottom});
            stillOpen.push_back(rects.size() - 1);
        }
    }
    // Rectangles not carried on in this band drop out here, so the same columns changing after a
    // gap start afresh.
    open.swap(stillOpen);
}

}  // namespace platform
