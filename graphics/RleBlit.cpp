/*
 * Draws run-length encoded 16-bit frames without decoding them to a surface first, and builds the
 * indexes that make this possible. ReadPacket is the one reader of the packet format, used both
 * when indexing and when drawing whole rows. FindRleRows must run before DrawRleRows, which starts
 * each row from the recorded offset. FindRleSpans must run before DrawRleSpans and FindRleBoxes,
 * which work from its span list and never parse packets; DrawRleSpans still copies literal pixels
 * from the same stream, so the packets must stay unchanged.
 */
#include "graphics/RleBlit.h"

#include <algorithm>
#include <cstring>

#include "platform/BlitKernels.h"

namespace {

// One packet: `pixels` long, literal ones with their pixels at `data`, a
// repeat with its one pixel there. Zero length: no packet of ours, or the
// stream ended; the walk stops.
struct Packet {
    // The defaults describe the stopping packet, so ReadPacket can return it untouched whenever it
    // finds nothing usable.
    int pixels = 0;
    bool literal = false;
    size_t data = 0;
    size_t next = 0;
};

// As DecodeRLE16 reads them: a literal cut short by the stream's end keeps
// the pixels that are there, and is the last.
Packet ReadPacket(const uint8_t* packets, size_t size, size_t at) {
    Packet packet;
    if (at >= size) return packet;
    // The header is a signed byte: negative for that many literal pixels, positive for a repeat
    // count, 0 to stop. 0xFD is -3, three pixels in 6 bytes, with the next header at at + 7; 5
    // repeats one pixel five times, with the next header at at + 3.
    const int header = static_cast<int8_t>(packets[at]);
    packet.data = at + 1;
    if (header < 0) {
        // Counts whole pixels, so an odd last byte is ignored. The subtraction cannot wrap,
        // because at < size was checked above and data is at + 1.
        const size_t available = (size - packet.data) / 2;
        const size_t n = static_cast<size_t>(-header);
        packet.literal = true;
        packet.pixels = static_cast<int>(std::min(n, available));
        // A cut literal sends next to the end of the stream, so the following read returns a zero
        // length and ends the walk.
        packet.next = packet.pixels == static_cast<int>(n) ? packet.data + 2 * n : size;
    } else if (header > 0 && size - packet.data >= 2) {
        packet.pixels = header;
        packet.next = packet.data + 2;
    }
    return packet;
}

template <class Kernels>
void DrawRows(const RleDraw& d) {
    for (int r = 0; r < d.rowCount; ++r) {
        // Moved back by left, so that out can be indexed with frame columns while column left
        // lands on the first target pixel.
        uint16_t* out = d.target + static_cast<size_t>(r) * d.targetPitch - d.left;
        const RleRowStart start = d.rows[d.top + r];
        size_t at = start.offset;
        // Negative when the packet began in an earlier row: with into = 3 its first three pixels
        // lie at columns -3 to -1 and are clipped away.
        int column = -static_cast<int>(start.into);  // where the current packet's first pixel lies
        // Packets left of the part are walked too, since only a packet's header tells where the
        // next one begins.
        while (column < d.right) {
            const Packet packet = ReadPacket(d.packets, d.size, at);
            if (packet.pixels == 0) break;
            // Clips the packet to the part. A packet of 10 pixels at column 4, drawn for columns 6
            // to 11, gives b = 6 and e = 12, and a literal's source then starts 2 pixels, 4 bytes,
            // in.
            const int b = std::max(column, d.left);
            const int e = std::min(column + packet.pixels, d.right);
            if (b < e) {
                if (packet.literal) {
                    const uint8_t* from = d.packets + packet.data + 2 * static_cast<size_t>(b - column);
                    if (d.keyed)
                        Kernels::SelectFromBytes(out + b, from, e - b);
                    else
                        Kernels::CopyFromBytes(out + b, from, e - b);
                } else {
                    uint16_t pixel;
                    // memcpy because a pixel may lie at an odd byte offset in the stream.
                    std::memcpy(&pixel, d.packets + packet.data, 2);
                    if (!d.keyed || pixel != 0) Kernels::Fill(out + b, pixel, e - b);
                }
            }
            column += packet.pixels;
            at = packet.next;
        }
        // What the stream did not reach is black.
        if (!d.keyed && column < d.right) {
            // Also serves rows the stream never reached: their start is its end, so the loop
            // breaks at once with column 0 and the whole part is filled. A keyed draw leaves such
            // pixels alone.
            const int b = std::max(column, d.left);
            Kernels::Fill(out + b, 0, d.right - b);
        }
    }
}

// Draws a part from the span list. Black pixels have no span, so no colour test is needed here.
template <class Kernels>
void DrawSpans(const RleKeyedDraw& d) {
    const RleSpan* all = d.spans->spans.data();
    for (int r = 0; r < d.rowCount; ++r) {
        uint16_t* out = d.target + static_cast<size_t>(r) * d.targetPitch - d.left;
        const int y = d.top + r;
        // Row y owns the spans from rowFirst[y] up to, not including, rowFirst[y + 1]; equal
        // values mean an empty row.
        const RleSpan* span = all + d.spans->rowFirst[y];
        const RleSpan* last = all + d.spans->rowFirst[y + 1];
        // Spans lie in column order within a row, so those ending at or before left can be skipped
        // first and the next loop can stop at the first one starting at or past right.
        for (; span != last && span->column + span->length <= d.left; ++span) {
        }
        for (; span != last && span->column < d.right; ++span) {
            const int b = std::max(span->column, d.left);
            const int e = std::min(span->column + span->length, d.right);
            if (span->literal)
                Kernels::CopyFromBytes(out + b, d.packets + span->offset + 2 * static_cast<size_t>(b - span->column), e - b);
            else
                Kernels::Fill(out + b, span->fill, e - b);
        }
    }
}

#ifdef TARVELLION_AVX2_KERNELS
TARVELLION_AVX2 __attribute__((flatten)) void DrawRowsAvx2(const RleDraw& d) { DrawRows<platform::blit::Avx2>(d); }
TARVELLION_AVX2 __attribute__((flatten)) void DrawSpansAvx2(const RleKeyedDraw& d) {
    DrawSpans<platform::blit::Avx2>(d);
}
#endif

}  // namespace

// Walks the packets once, noting for each row the packet that holds its first pixel. Rows are
// preset to the stream's end, which stays in place for those never reached.
std::vector<RleRowStart> FindRleRows(const uint8_t* packets, size_t size, int width, int height) {
    std::vector<RleRowStart> rows(static_cast<size_t>(std::max(height, 0)), RleRowStart{static_cast<uint32_t>(size), 0});
    if (width <= 0) return rows;
    const uint64_t total = static_cast<uint64_t>(width) * rows.size();
    uint64_t position = 0;  // the pixel the packet at `at` begins with
    size_t at = 0;
    size_t row = 0;
    while (row < rows.size() && position < total) {
        const Packet packet = ReadPacket(packets, size, at);
        if (packet.pixels == 0) break;
        const uint64_t end = position + static_cast<uint64_t>(packet.pixels);
        // One packet can begin several rows. With width 4, a packet of 10 pixels at position 2
        // ends at 12, so rows 1 and 2 start 2 and 6 pixels into it; row 3 starts at 12 and belongs
        // to the next packet.
        for (; row < rows.size() && row * static_cast<uint64_t>(width) < end; ++row)
            rows[row] = RleRowStart{static_cast<uint32_t>(at), static_cast<uint32_t>(row * width - position)};
        position = end;
        at = packet.next;
    }
    return rows;
}

// Splits packets at row ends and drops black pixels. For every height, rowFirst ends up with
// height + 1 entries, so that reading entry y + 1 is valid for the last row as well.
RleSpans FindRleSpans(const uint8_t* packets, size_t size, int width, int height) {
    RleSpans result;
    result.rowFirst.assign(1, 0);
    if (width <= 0 || height <= 0) {
        result.rowFirst.resize(static_cast<size_t>(std::max(height, 0)) + 1, 0);
        return result;
    }
    int row = 0;
    int column = 0;  // of the next pixel in its row
    // Closes rows by recording the current span count, which is both the end of the row and the
    // start of the next. The row < height test keeps the table from growing past its size.
    auto endRows = [&](int rows) {
        for (int i = 0; i < rows && row < height; ++i, ++row)
            result.rowFirst.push_back(static_cast<uint32_t>(result.spans.size()));
    };
    size_t at = 0;
    while (row < height) {
        const Packet packet = ReadPacket(packets, size, at);
        if (packet.pixels == 0) break;
        uint16_t fill = 0;
        if (!packet.literal) std::memcpy(&fill, packets + packet.data, 2);
        int left = packet.pixels;
        size_t offset = packet.data;
        while (left > 0 && row < height) {
            // Pieces stop at the row's end: with width 10 and column 7, a repeat of 8 gives a
            // piece of 3 and then one of 5 in the next row.
            const int piece = std::min(left, width - column);
            if (packet.literal) {
                // The runs of pixels that are not black.
                for (int i = 0; i < piece;) {
                    uint16_t v;
                    std::memcpy(&v, packets + offset + 2 * static_cast<size_t>(i), 2);
                    if (v == 0) {
                        ++i;
                        continue;
                    }
                    const int begin = i;
                    for (++i; i < piece; ++i) {
                        std::memcpy(&v, packets + offset + 2 * static_cast<size_t>(i), 2);
                        if (v == 0) break;
                    }
                    // The offset points straight at the run's first pixel, so drawing needs no
                    // packet header.
                    result.spans.push_back({column + begin, i - begin,
                                            static_cast<uint32_t>(offset + 2 * static_cast<size_t>(begin)), 0, true});
                }
                offset += 2 * static_cast<size_t>(piece);
            } else if (fill != 0) {
                result.spans.push_back({column, piece, 0, fill, false});
            }
            left -= piece;
            column += piece;
            if (column == width) {
                column = 0;
                endRows(1);
            }
        }
        at = packet.next;
    }
    // The row the stream ended in, and those it never reached: nothing more.
    endRows(height - row);
    return result;
}

namespace {

// Spans nearer than this (in columns, or in rows for the rows between)
// share a box: copying a small gap again costs less than listing an area.
constexpr int kBoxJoin = 32;
// One box more than this and FindRleBoxes falls back to a single bounding box.
constexpr size_t kMaxBoxes = 8;

// True when the gap is at most kBoxJoin on both axes, overlap included. A box ending at column 40
// is near one starting at 72, but not one starting at 73.
bool Near(const RleBox& a, const RleBox& b) {
    return a.left - kBoxJoin <= b.right && b.left - kBoxJoin <= a.right && a.top - kBoxJoin <= b.bottom &&
           b.top - kBoxJoin <= a.bottom;
}

void Join(RleBox& into, const RleBox& other) {
    into.left = std::min(into.left, other.left);
    into.top = std::min(into.top, other.top);
    into.right = std::max(into.right, other.right);
    into.bottom = std::max(into.bottom, other.bottom);
}

// Joins boxes that came near each other by growing, until none are.
void JoinNear(std::vector<RleBox>& boxes) {
    // Starts over after each join, because the grown box may now be near one already passed and
    // the erase has shifted the indices. It ends because each join leaves one box fewer.
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < boxes.size() && !joined; ++i)
            for (size_t k = i + 1; k < boxes.size(); ++k)
                if (Near(boxes[i], boxes[k])) {
                    Join(boxes[i], boxes[k]);
                    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(k));
                    joined = true;
                    break;
                }
    }
}

}  // namespace

// Adds spans row by row, each as a box one row high, to the first box near it. A join can bring
// that box close to others, so JoinNear runs after it.
std::vector<RleBox> FindRleBoxes(const RleSpans& spans, int height) {
    std::vector<RleBox> boxes;
    bool tooMany = false;
    for (int y = 0; y < height; ++y)
        for (uint32_t i = spans.rowFirst[y]; i < spans.rowFirst[y + 1]; ++i) {
            const RleSpan& span = spans.spans[i];
            const RleBox box{span.column, y, span.column + span.length, y + 1};
            // Once collapsed, the single box only grows, whatever the distance.
            if (tooMany) {
                Join(boxes.front(), box);
                continue;
            }
            auto near = std::find_if(boxes.begin(), boxes.end(), [&](const RleBox& b) { return Near(b, box); });
            if (near == boxes.end()) {
                boxes.push_back(box);
            } else {
                Join(*near, box);
                JoinNear(boxes);
            }
            // The ninth box triggers the collapse into their common bounding rectangle.
            if (boxes.size() > kMaxBoxes) {
                RleBox all = boxes.front();
                for (const RleBox& b : boxes) Join(all, b);
                boxes.assign(1, all);
                tooMany = true;
            }
        }
    return boxes;
}

void DrawRleSpans(const RleKeyedDraw& draw) {
#ifdef TARVELLION_AVX2_KERNELS
    if (platform::blit::Avx2Kernels()) {
        DrawSpansAvx2(draw);
        return;
    }
#endif
    DrawSpans<platform::blit::Sse2>(draw);
}

void DrawRleRows(const RleDraw& draw) {
#ifdef TARVELLION_AVX2_KERNELS
    if (platform::blit::Avx2Kernels()) {
        DrawRowsAvx2(draw);
        return;
    }
#endif
    DrawRows<platform::blit::Sse2>(draw);
}
