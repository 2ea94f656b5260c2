// Transparency, masks, bounding boxes, rectangle copies and run-length
// encoding of images.
//
// Pure magenta marks transparency in the picture files; after
// RemapTransparentColor the transparent colour is black (pixel value 0, the
// colour key of every sprite surface) and genuine near-black is lifted to
// (8, 8, 8) so that it stays visible.
//
// Run-length packets (pixels taken row after row, p = bytes per pixel): a
// header byte -1..-127 is followed by that many literal pixels, 1..127 by one
// pixel repeated that many times. Only runs of 4 or more are repeated.
#pragma once

#include "app/Geometry.h"
#include "app/Singleton.h"

class Image;

class ImageUtil : public Singleton<ImageUtil> {
public:
    // 8-bit: the palette; 24-bit: the pixels. Other depths: "ERROR" box, false.
    bool RemapTransparentColor(Image* image);
    // The smallest rectangle holding every non-black pixel; the single
    // centre pixel when there is none.
    IRect GetBoundingBox(Image* image);
    // Both images must own their pixels (no SubImage). The source rectangle
    // is clipped to the source.
    bool CopyRect(Image* source, Image* dest, const IRect& sourceRect, int destX, int destY);
    // Pixels whose mask bit is set (black in the 1-bit mask) become black.
    bool ApplyMask(Image* image, Image* mask);
    // Index of the first pixel of the first run of 4 equal pixels at or after
    // `start`; width * height when there is none.
    int FindRun(Image* image, int start);
    void EncodeRLE(Image* image);
};
