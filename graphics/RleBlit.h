// Drawing a run-length encoded frame (16-bit packets, ImageUtil::EncodeRLE)
// straight from its packets into a locked target: where each row begins in
// the stream, and the rows and columns of a part copied with or without
// colour key 0. The pixels are those of decoding the frame (DecodeRLE16) into
// a surface of its size and copying that; a stream that ends early leaves the
// rest as a fresh surface would hold it, black.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Row y begins `into` pixels into the packet at byte `offset`.
struct RleRowStart {
    uint32_t offset;
    uint32_t into;
};

// The starts of the `height` rows of a frame `width` pixels wide. Rows the
// stream does not reach start at `size`.
std::vector<RleRowStart> FindRleRows(const uint8_t* packets, size_t size, int width, int height);

struct RleDraw {
    uint16_t* target;  // the target pixel of (left, top)
    size_t targetPitch;  // in pixels
    const uint8_t* packets;
    size_t size;
    const RleRowStart* rows;  // of the whole frame
    int top;
    int rowCount;
    int left;   // frame columns left .. right - 1
    int right;
    bool keyed;
};

// Every pixel of the part, black ones too.
void DrawRleRows(const RleDraw& draw);

// For keyed draws, each row's runs of pixels that are not black, each taken
// from one packet: `length` literal pixels at byte `offset` of the stream, or
// (literal false) `length` times the pixel `fill`.
struct RleSpan {
    int32_t column;
    int32_t length;
    uint32_t offset;
    uint16_t fill;
    bool literal;
};
struct RleSpans {
    std::vector<uint32_t> rowFirst;  // height + 1 indices into spans
    std::vector<RleSpan> spans;
};

RleSpans FindRleSpans(const uint8_t* packets, size_t size, int width, int height);

// A few rectangles [left, right) x [top, bottom) that together hold every
// span's pixels, so that a keyed draw of a mostly transparent frame (a road
// layer with a lamp in each corner) is listed as the few areas it wrote
// rather than its whole frame. Spans closer than a block of pixels share a
// rectangle; a frame that would need many gets its one bounding rectangle.
struct RleBox {
    int left, top, right, bottom;
};
std::vector<RleBox> FindRleBoxes(const RleSpans& spans, int height);

struct RleKeyedDraw {
    uint16_t* target;  // the target pixel of (left, top)
    size_t targetPitch;  // in pixels
    const uint8_t* packets;
    const RleSpans* spans;
    int top;
    int rowCount;
    int left;   // frame columns left .. right - 1
    int right;
};

// The part with colour key 0: only the spans' pixels are written.
void DrawRleSpans(const RleKeyedDraw& draw);
