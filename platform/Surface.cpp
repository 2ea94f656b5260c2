/*
 * Copies, stretches and fills 16-bit pixel memory while recording each write, so that later work
 * can be skipped. Fill and the copies check for loss and bounds, call BeforeWrite, change the
 * pixels, then call Wrote; Lock and Unlock share these steps between them. Wrote moves the version
 * on and widens the changed row range, from which Spans refreshes the colour-key cache at the next
 * keyed copy. It also lists the area for a layer's token: a step runs RepaintWrittenSince,
 * MarkPainted, other drawing, BeginKeeping, the keeper's drawing and Keep.
 */
#include "platform/Surface.h"

#include <emmintrin.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <unordered_set>

#include "platform/BlitKernels.h"

namespace platform {

// Per row of a keyed source: the runs of non-zero pixels, [begin, end). A row
// that is too fragmented for span copies to pay off is marked dense and gets a
// vectorised per-pixel select instead; both give the same pixels.
struct OpaqueSpans {
    struct Span {
        int32_t begin;
        int32_t end;
    };
    // The content version the spans were found for; Spans() trusts the cache only while this
    // equals the surface's own version.
    uint64_t version = ~uint64_t{0};
    // Row y owns the spans from rowFirst[y] up to, not including, rowFirst[y + 1]. Rows with 2, 0
    // and 1 spans give 0, 2, 2, 3. A dense row owns none either, so denseRow must be asked before
    // an empty range is taken for a blank row.
    std::vector<uint32_t> rowFirst;  // height + 1 indices into spans
    std::vector<Span> spans;
    std::vector<uint8_t> denseRow;
};

namespace {

// A static inside a function is built at first use, so a Surface with static storage can register
// itself before main() whatever the order of initialisation. Its constructor ends after these are
// built, so they also outlive it at exit.
std::mutex& RegistryMutex() {
    static std::mutex mutex;
    return mutex;
}

std::unordered_set<Surface*>& Registry() {
    static std::unordered_set<Surface*> surfaces;
    return surfaces;
}

// Empty rectangles pass, even on the right or bottom edge; inverted ones do not.
bool InsideSurface(const Rect& r, int width, int height) {
    return r.left >= 0 && r.top >= 0 && r.left <= r.right && r.top <= r.bottom && r.right <= width &&
           r.bottom <= height;
}

// Right and bottom are exclusive, so rectangles that merely share an edge do not overlap.
bool Overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool SameRect(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The parts of `area` outside `hole`, as up to four disjoint rectangles.
void AppendOutside(const Rect& area, const Rect& hole, std::vector<Rect>& out) {
    if (!Overlap(area, hole)) {
        out.push_back(area);
        return;
    }
    // The strips above and below take the full width and the side pieces only the rows between, so
    // no pixel is covered twice. Area (0,0,10,10) with hole (3,3,6,6) gives (0,0,10,3), (0,3,3,6),
    // (6,3,10,6) and (0,6,10,10).
    const int top = std::max(area.top, hole.top);
    const int bottom = std::min(area.bottom, hole.bottom);
    if (area.top < hole.top) out.push_back(Rect{area.left, area.top, area.right, hole.top});
    if (area.left < hole.left) out.push_back(Rect{area.left, top, hole.left, bottom});
    if (hole.right < area.right) out.push_back(Rect{hole.right, top, area.right, bottom});
    if (hole.bottom < area.bottom) out.push_back(Rect{area.left, hole.bottom, area.right, area.bottom});
}

// Adds columns [left, right) of `rows` to `columns` (sorted, disjoint, each
// as tall as `rows`); the parts not yet in it go to `added` when given.
void AddColumns(std::vector<Rect>& columns, const Rect& rows, int left, int right, std::vector<Rect>* added) {
    // One pass over the sorted list joins every column range that overlaps or touches the new one.
    // Adding 5..25 to 0..10 and 20..30 leaves the single range 0..30 and reports 10..20 as added.
    left = std::max(left, rows.left);
    right = std::min(right, rows.right);
    if (left >= right) return;
    std::vector<Rect> merged;
    merged.reserve(columns.size() + 1);
    Rect joined{left, rows.top, right, rows.bottom};
    bool placed = false;
    int uncovered = left;
    for (const Rect& c : columns) {
        if (c.right < left) {
            merged.push_back(c);
        } else if (c.left > right) {
            if (!placed) merged.push_back(joined);
            placed = true;
            merged.push_back(c);
        } else {
            if (added != nullptr && c.left > uncovered)
                added->push_back(Rect{uncovered, rows.top, c.left, rows.bottom});
            // Everything of the new range left of this column is either in the list already or
            // reported as added.
            uncovered = std::max(uncovered, c.right);
            joined.left = std::min(joined.left, c.left);
            joined.right = std::max(joined.right, c.right);
        }
    }
    if (added != nullptr && uncovered < right) added->push_back(Rect{uncovered, rows.top, right, rows.bottom});
    if (!placed) merged.push_back(joined);
    columns.swap(merged);
}

// Fragmented rows (many short spans) copy faster with the branch-free select.
bool RowIsDense(size_t spanCount, int width) { return spanCount > static_cast<size_t>(width / 12 + 2); }

// Appends the spans of one row; true (and nothing appended) when it is dense.
bool AppendRowSpans(std::vector<OpaqueSpans::Span>& spans, const uint16_t* row, int width) {
    // The vector may already hold other rows' spans, so this row's count and its removal both
    // start from here.
    const size_t first = spans.size();
    int x = 0;
    while (x < width) {
        while (x < width && row[x] == 0) ++x;
        if (x == width) break;
        int begin = x;
        while (x < width && row[x] != 0) ++x;
        spans.push_back({begin, x});
    }
    // The limit grows with the width: at 120 pixels it is 120 / 12 + 2 = 12, so 12 spans are kept
    // and a 13th makes the row dense.
    if (!RowIsDense(spans.size() - first, width)) return false;
    spans.resize(first);
    return true;
}

// Scans the whole surface. A dense row adds no spans, so its two rowFirst entries come out equal.
void BuildSpans(OpaqueSpans& cache, const uint16_t* pixels, int width, int height) {
    cache.rowFirst.assign(static_cast<size_t>(height) + 1, 0);
    cache.denseRow.assign(static_cast<size_t>(height), 0);
    cache.spans.clear();
    for (int y = 0; y < height; ++y) {
        cache.denseRow[y] = AppendRowSpans(cache.spans, pixels + static_cast<size_t>(y) * width, width) ? 1 : 0;
        cache.rowFirst[y + 1] = static_cast<uint32_t>(cache.spans.size());
    }
}

// Rows top .. bottom - 1 changed: their spans are found again and spliced in
// place of the old ones (a scrolled background changes a few rows a step).
void RebuildRows(OpaqueSpans& cache, const uint16_t* pixels, int width, int top, int bottom) {
    std::vector<OpaqueSpans::Span> fresh;
    std::vector<uint32_t> counts(static_cast<size_t>(bottom - top));
    for (int y = top; y < bottom; ++y) {
        const size_t before = fresh.size();
        cache.denseRow[y] = AppendRowSpans(fresh, pixels + static_cast<size_t>(y) * width, width) ? 1 : 0;
        counts[y - top] = static_cast<uint32_t>(fresh.size() - before);
    }
    // Both ends come from the old rowFirst, so they must be taken before the entries are rewritten
    // below. rowFirst[top] itself stays right, as no row above it changed.
    const auto begin = cache.spans.begin() + cache.rowFirst[top];
    const auto end = cache.spans.begin() + cache.rowFirst[bottom];
    const int64_t delta = static_cast<int64_t>(fresh.size()) - (end - begin);
    const auto at = cache.spans.erase(begin, end);
    cache.spans.insert(at, fresh.begin(), fresh.end());
    for (int y = top; y < bottom; ++y) cache.rowFirst[y + 1] = cache.rowFirst[y] + counts[y - top];
    // Rows below keep their spans, only shifted: if the changed rows went from 2 spans to 3, each
    // later entry grows by 1. The entry for `bottom` was already set by the loop above.
    for (size_t y = static_cast<size_t>(bottom) + 1; y < cache.rowFirst.size(); ++y)
        cache.rowFirst[y] = static_cast<uint32_t>(cache.rowFirst[y] + delta);
}

// The common case of a sprite copied with its whole rows: few live values,
// so the per-row work stays in registers.
template <class Kernels>
void CopyWholeRows(uint16_t* dst, size_t dstPitch, const uint16_t* src, size_t srcPitch, const OpaqueSpans& cache,
                   int top, int rows, int width) {
    const OpaqueSpans::Span* spans = cache.spans.data();
    // Shifted by `top`, so that first[y] and first[y + 1] bound copied row y; the extra entry at
    // the end of rowFirst makes this hold for the last row too.
    const uint32_t* first = cache.rowFirst.data() + top;
    const uint8_t* dense = cache.denseRow.data() + top;
    for (int y = 0; y < rows; ++y, dst += dstPitch, src += srcPitch) {
        if (dense[y]) {
            Kernels::Select(dst, src, width);
            continue;
        }
        for (uint32_t i = first[y], end = first[y + 1]; i < end; ++i)
            Kernels::Copy(dst + spans[i].begin, src + spans[i].begin, spans[i].end - spans[i].begin);
    }
}

// Columns left .. right - 1 of each row: spans cut to them.
template <class Kernels>
void CopyPartRows(uint16_t* dst, size_t dstPitch, const uint16_t* src, size_t srcPitch, const OpaqueSpans& cache,
                  int top, int rows, int left, int right) {
    for (int y = 0; y < rows; ++y, dst += dstPitch) {
        const int sy = top + y;
        const uint16_t* srcRow = src + sy * srcPitch;
        // `dst` is the target of source column `left`. Moving back by `left` lets one source
        // column number index both rows.
        uint16_t* dstRow = dst - left;
        if (cache.denseRow[sy]) {
            Kernels::Select(dstRow + left, srcRow + left, right - left);
            continue;
        }
        const OpaqueSpans::Span* span = cache.spans.data() + cache.rowFirst[sy];
        const OpaqueSpans::Span* last = cache.spans.data() + cache.rowFirst[sy + 1];
        // Spans ending at or before the left edge contribute nothing. The next loop cuts the rest:
        // a span 3..9 copied with columns 5..8 becomes 5..8.
        for (; span != last && span->end <= left; ++span) {
        }
        for (; span != last && span->begin < right; ++span) {
            int b = std::max(span->begin, left);
            int e = std::min(span->end, right);
            Kernels::Copy(dstRow + b, srcRow + b, e - b);
        }
    }
}

// The arguments of one keyed copy. `dst` is already at the first target pixel, while `src` is the
// start of the source surface and top, left and right are source coordinates. `cache` is borrowed
// from the source and must not be rebuilt during the copy.
struct KeyedCopy {
    uint16_t* dst;
    size_t dstPitch;
    const uint16_t* src;
    size_t srcPitch;
    const OpaqueSpans* cache;
    int top, rows, left, right, sourceWidth;
};

// Full-width copies need no clipping of spans. The two helpers differ in what they expect:
// CopyWholeRows takes the source moved to row `top`, CopyPartRows takes its start and adds `top`
// itself.
template <class Kernels>
void CopyKeyed(const KeyedCopy& c) {
    if (c.left == 0 && c.right == c.sourceWidth)
        CopyWholeRows<Kernels>(c.dst, c.dstPitch, c.src + c.top * c.srcPitch, c.srcPitch, *c.cache, c.top, c.rows,
                               c.right);
    else
        CopyPartRows<Kernels>(c.dst, c.dstPitch, c.src, c.srcPitch, *c.cache, c.top, c.rows, c.left, c.right);
}

#ifdef TARVELLION_AVX2_KERNELS
// Everything inlined into this one function, which alone is compiled for AVX2.
TARVELLION_AVX2 __attribute__((flatten)) void CopyKeyedAvx2(const KeyedCopy& c) { CopyKeyed<blit::Avx2>(c); }
#endif

}  // namespace

// Negative sizes become 0, and the pixels start as 0, which is also the key value: a keyed copy
// from a new surface draws nothing.
Surface::Surface(int w, int h) : width(std::max(w, 0)), height(std::max(h, 0)) {
    pixels.assign(static_cast<size_t>(width) * height, 0);
    std::lock_guard<std::mutex> guard(RegistryMutex());
    Registry().insert(this);
}

Surface::~Surface() {
    std::lock_guard<std::mutex> guard(RegistryMutex());
    Registry().erase(this);
}

// The lock is held for the whole walk, so no surface can leave the registry, and so finish its
// destructor, while its flag is being set.
void Surface::MarkAllLost() {
    std::lock_guard<std::mutex> guard(RegistryMutex());
    for (Surface* surface : Registry()) surface->lost = true;
}

SurfaceResult Surface::Lock(const Rect* area, uint16_t*& out, int& pitchBytes) {
    if (lost) return SurfaceResult::SurfaceLost;
    if (locked) return SurfaceResult::SurfaceBusy;
    Rect whole{0, 0, width, height};
    const Rect& r = area != nullptr ? *area : whole;
    if (!InsideSurface(r, width, height)) return SurfaceResult::InvalidRect;
    // This may repaint part of the area, so it has to come before the caller gets the pointer;
    // later it would draw over the caller's pixels.
    BeforeWrite(r);
    locked = true;
    lockArea = r;
    out = pixels.data() + static_cast<size_t>(r.top) * width + r.left;
    // The stride is that of the whole surface even for a small area: 1600 bytes when the surface
    // is 800 pixels wide.
    pitchBytes = width * static_cast<int>(sizeof(uint16_t));
    return SurfaceResult::Ok;
}

// The write is recorded here, not in Lock(), and for the whole locked area, whatever was really
// changed in it. A surface lost in between gives up its lock without recording anything.
SurfaceResult Surface::Unlock() {
    if (lost) {
        locked = false;
        return SurfaceResult::SurfaceLost;
    }
    if (!locked) return SurfaceResult::Generic;
    locked = false;
    Wrote(lockArea);
    return SurfaceResult::Ok;
}

// Does nothing to a surface that is not lost. Otherwise it also drops an open lock, makes the span
// cache stale for all rows and forgets the token, since the painted picture is gone.
SurfaceResult Surface::Restore() {
    if (lost) {
        std::fill(pixels.begin(), pixels.end(), uint16_t{0});
        lost = false;
        locked = false;
        Changed(0, height);
        ForgetPainted();
    }
    return SurfaceResult::Ok;
}

bool Surface::SwapPixels(Surface& other) {
    if (width != other.width || height != other.height) return false;
    if (lost || other.lost || locked || other.locked) return false;
    pixels.swap(other.pixels);
    // The list of written areas and the keep describe the pixels, so they go with them.
    std::swap(painted, other.painted);
    // An armed repaint and the turn flags belong to the step, not to the pixels. Until
    // RepaintWrittenSince() arms a repaint again, BeginKeeping() will not answer Kept.
    for (Surface* surface : {this, &other}) {
        surface->uncover = nullptr;
        surface->keeperTurn = false;
        surface->keptLeftOut = false;
    }
    // The span caches stay with their surfaces and now describe the wrong pixels, so all rows
    // count as changed.
    Changed(0, height);
    other.Changed(0, other.height);
    return true;
}

SurfaceResult Surface::Fill(const Rect* area, uint16_t colour) {
    if (lost) return SurfaceResult::SurfaceLost;
    Rect whole{0, 0, width, height};
    const Rect& r = area != nullptr ? *area : whole;
    if (!InsideSurface(r, width, height)) return SurfaceResult::InvalidRect;
    BeforeWrite(r);
    for (int y = r.top; y < r.bottom; ++y) {
        uint16_t* row = pixels.data() + static_cast<size_t>(y) * width;
        blit::FillSpan(row + r.left, colour, r.right - r.left);
    }
    Wrote(r);
    return SurfaceResult::Ok;
}

// The changed rows are held as one range, so writes to rows 2..4 and 90..92 make Spans() search
// 2..92 again.
void Surface::Changed(int top, int bottom) {
    ++version;
    changedTop = std::min(changedTop, top);
    changedBottom = std::max(changedBottom, bottom);
}

void Surface::Wrote(const Rect& area) {
    Changed(area.top, area.bottom);
    if (painted.token == 0 || painted.overflowed) return;
    // A full list is given up rather than cut short: a missing area would leave old pixels on
    // screen, while an overflow makes the layer paint everything.
    if (painted.written.size() == kMaxWrittenAreas) {
        painted.overflowed = true;
        return;
    }
    painted.written.push_back(area);
}

// keptArea and keptKey keep their old values; they mean something only while `kept` is set.
void Surface::ForgetPainted() {
    painted.token = 0;
    painted.overflowed = false;
    painted.written.clear();
    painted.kept = false;
    painted.foreign.clear();
    painted.redraw.clear();
    uncover = nullptr;
    keeperTurn = false;
    keptLeftOut = false;
}

// Starts an empty list for the token, which ends any keep, unless the painter's pass has just left
// the kept area out. In that case the list alone is cleared, including what the repaint itself
// wrote.
void Surface::MarkPainted(uint64_t token) {
    // The same picture again around a kept area: the keep goes on.
    if (keptLeftOut && token != 0 && token == PaintedToken()) {
        painted.written.clear();
        keptLeftOut = false;
        return;
    }
    ForgetPainted();
    painted.token = token;
}

bool Surface::RepaintWrittenSince(uint64_t token, std::function<void(const Rect&)> repaint) {
    // Disarmed first, so that when the pass fails the following MarkPainted() starts afresh
    // instead of carrying on the keep.
    uncover = nullptr;
    keptLeftOut = false;
    // Asked every step: the scratch lists keep their room between calls.
    thread_local std::vector<Rect> bands;
    thread_local std::vector<Rect> outside;
    if (!WrittenBandsSince(token, bands)) return false;
    if (painted.kept) {
        outside.clear();
        for (const Rect& band : bands) AppendOutside(band, painted.keptArea, outside);
        bands.swap(outside);
        // Columns of the kept area something else was drawn into come back
        // whole; the keeper draws them again.
        bands.insert(bands.end(), painted.foreign.begin(), painted.foreign.end());
        // The columns found foreign are what the keeper must draw again in this step. `foreign`
        // starts empty and collects the writes the next pass has to repaint.
        painted.redraw.swap(painted.foreign);
        painted.foreign.clear();
    }
    // Keeps BeforeWrite() from taking the painter's own writes for foreign ones, or from starting
    // a repaint inside a repaint.
    uncovering = true;
    for (const Rect& band : bands) repaint(band);
    uncovering = false;
    if (painted.kept) {
        // The function outlives this call, so whatever it refers to must stay valid until Keep(),
        // a swap, the next pass or ForgetPainted() drops it.
        uncover = std::move(repaint);
        keptLeftOut = true;
    }
    return true;
}

void Surface::BeforeWrite(const Rect& area) {
    // The keeper's own drawing and the painter's repaint are not foreign. Any other write marks
    // its columns over the full height of the kept area, even if it touches a single row.
    if (!painted.kept || keeperTurn || uncovering || !Overlap(area, painted.keptArea)) return;
    AddColumns(painted.foreign, painted.keptArea, area.left, area.right, nullptr);
    if (uncover) UncoverColumns(area);
}

void Surface::UncoverColumns(const Rect& area) {
    thread_local std::vector<Rect> added;
    added.clear();
    // Only columns not yet in the redraw list are repainted. Doing one twice in a step would wipe
    // out what was drawn there since the first time.
    AddColumns(painted.redraw, painted.keptArea, area.left, area.right, &added);
    if (!uncover) return;
    uncovering = true;
    for (const Rect& part : added) uncover(part);
    uncovering = false;
}

// Opens the keeper's turn, in which BeforeWrite() ignores writes. Keep() must therefore follow
// whichever state is returned, or later writes into the area would go unnoticed.
Surface::KeepState Surface::BeginKeeping(const Rect& area, uint64_t key) {
    keeperTurn = true;
    // An armed repaint shows that the painter's pass ran for this keep on these pixels. Without
    // it, or with another area, the keep is set up anew below.
    if (painted.kept && uncover && !lost && SameRect(area, painted.keptArea)) {
        if (key == painted.keptKey) return KeepState::Kept;
        // Another picture: all of it again, over what was drawn into it.
        UncoverColumns(area);
        painted.keptKey = key;
        return KeepState::Fresh;
    }
    const bool oldPictureUnder = painted.kept;
    painted.kept = false;
    painted.foreign.clear();
    painted.redraw.clear();
    if (PaintedToken() == 0) return KeepState::Fresh;  // no painted picture to keep over
    // The area holds the painted picture and what was drawn into it this
    // step; under a keep the painter did not come to, an older picture of
    // the keeper's, all of it to be repainted.
    if (oldPictureUnder) {
        AddColumns(painted.foreign, area, area.left, area.right, nullptr);
    } else {
        // The painted picture is still whole where nothing was written. Where something was, the
        // columns are noted so that the next pass repaints them.
        for (const Rect& written : painted.written)
            if (Overlap(written, area)) AddColumns(painted.foreign, area, written.left, written.right, nullptr);
    }
    // The redraw list is empty here although the keeper has to draw everything, so the returned
    // state decides, not the list.
    painted.kept = true;
    painted.keptArea = area;
    painted.keptKey = key;
    return KeepState::Fresh;
}

// Works only during the keeper's turn. Widened columns are repainted before the keeper draws on
// them, so its picture does not land on its own older pixels.
void Surface::Uncover(const Rect& area) {
    if (painted.kept && keeperTurn && Overlap(area, painted.keptArea)) UncoverColumns(area);
}

// Ends the turn and releases the repaint. `foreign` stays, as it tells the next pass which columns
// to repaint.
void Surface::Keep() {
    keeperTurn = false;
    painted.redraw.clear();
    uncover = nullptr;
}

bool Surface::KeepsAlike(const Surface& other) const {
    if (painted.kept != other.painted.kept) return false;
    return !painted.kept ||
           (painted.keptKey == other.painted.keptKey && SameRect(painted.keptArea, other.painted.keptArea));
}

// The pointer leads to the live list, which the next recorded write may grow or move;
// RepaintWrittenSince() works from copied bands for that reason. Token 0 means unmarked and never
// matches.
const std::vector<Rect>* Surface::WrittenSince(uint64_t token) const {
    if (lost || token == 0 || painted.token != token || painted.overflowed) return nullptr;
    return &painted.written;
}

uint64_t Surface::PaintedToken() const { return lost || painted.overflowed ? 0 : painted.token; }

bool Surface::WrittenBandsSince(uint64_t token, std::vector<Rect>& bands) const {
    bands.clear();
    const std::vector<Rect>* written = WrittenSince(token);
    if (written == nullptr) return false;
    // Asked every step: the scratch lists keep their room between calls.
    thread_local std::vector<int> edges;
    thread_local std::vector<std::pair<int, int>> columns;
    edges.clear();
    for (const Rect& area : *written) {
        if (area.left >= area.right || area.top >= area.bottom) continue;
        edges.push_back(area.top);
        edges.push_back(area.bottom);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    // No area starts or ends between two neighbouring edges, so each one covers a band fully or
    // not at all. Areas (0,0,4,10) and (2,5,8,15) have edges 0, 5, 10, 15 and give (0,0,4,5),
    // (0,5,8,10) and (2,10,8,15).
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        const int top = edges[i];
        const int bottom = edges[i + 1];
        columns.clear();
        for (const Rect& area : *written)
            if (area.left < area.right && area.top <= top && area.bottom >= bottom)
                columns.emplace_back(area.left, area.right);
        std::sort(columns.begin(), columns.end());
        for (size_t c = 0; c < columns.size();) {
            const int left = columns[c].first;
            int right = columns[c].second;
            // Sorted by left edge, ranges that overlap or touch follow each other and merge into
            // one rectangle.
            for (++c; c < columns.size() && columns[c].first <= right; ++c) right = std::max(right, columns[c].second);
            bands.push_back(Rect{left, top, right, bottom});
        }
    }
    return true;
}

// Counting starts at 1, which leaves 0 free to mean "no token".
uint64_t Surface::NewPaintToken() {
    static std::atomic<uint64_t> tokens{0};
    return ++tokens;
}

bool Surface::HasNoKeyPixels() const {
    const OpaqueSpans& cache = Spans();
    for (int y = 0; y < height; ++y) {
        // A row without key pixels is exactly one span over the full width. One span never exceeds
        // the dense limit, so a dense row is sure to contain zeros.
        if (cache.denseRow[y] || cache.rowFirst[y + 1] - cache.rowFirst[y] != 1) return false;
        const OpaqueSpans::Span& span = cache.spans[cache.rowFirst[y]];
        if (span.begin != 0 || span.end != width) return false;
    }
    return true;
}

// Brings the cache up to date when a keyed copy or HasNoKeyPixels() asks. The first call scans
// everything; later ones search only the changed rows, and nothing when the version is the same.
const OpaqueSpans& Surface::Spans() const {
    if (spans && spans->version == version) return *spans;
    if (!spans) {
        spans = std::make_unique<OpaqueSpans>();
        BuildSpans(*spans, pixels.data(), width, height);
    } else if (spans->version != version) {
        const int top = std::max(changedTop, 0);
        const int bottom = std::min(changedBottom, height);
        if (top < bottom) RebuildRows(*spans, pixels.data(), width, top, bottom);
    }
    spans->version = version;
    // An inverted range stands for "no rows": the next Changed() replaces both ends through its
    // min and max.
    changedTop = height;
    changedBottom = 0;
    return *spans;
}

namespace blit {
namespace {
bool Avx2Available() {
#ifdef TARVELLION_AVX2_KERNELS
    __builtin_cpu_init();  // needed when asked before main()
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}
}  // namespace

bool avx2KernelsOn = Avx2Available();

// Can switch the AVX2 kernels off, but never on where the processor or the build lacks them.
void SetAvx2Kernels(bool allowed) { avx2KernelsOn = allowed && Avx2Available(); }
}  // namespace blit

SurfaceResult Surface::CopyFrom(const Surface& source, const Rect& srcRect, int dstX, int dstY, bool colourKey) {
    if (lost || source.lost) return SurfaceResult::SurfaceLost;
    if (!InsideSurface(srcRect, source.width, source.height)) return SurfaceResult::InvalidRect;
    // Checked wide: a target far outside must be refused, not wrap round into range.
    const int64_t dstRight = int64_t{dstX} + srcRect.Width();
    const int64_t dstBottom = int64_t{dstY} + srcRect.Height();
    if (dstX < 0 || dstY < 0 || dstRight > width || dstBottom > height) return SurfaceResult::InvalidRect;
    int w = srcRect.Width();
    int h = srcRect.Height();
    // An empty copy ends before anything is recorded, so the version stays as it was.
    if (w == 0 || h == 0) return SurfaceResult::Ok;

    if (&source == this) {
        // Overlapping copy within one surface: go through a copy of the area.
        Surface scratch(w, h);
        for (int y = 0; y < h; ++y)
            std::memcpy(scratch.pixels.data() + static_cast<size_t>(y) * w,
                        pixels.data() + static_cast<size_t>(srcRect.top + y) * width + srcRect.left,
                        static_cast<size_t>(w) * sizeof(uint16_t));
        // The scratch surface is a different object, so this second call takes the normal path and
        // the recursion ends there.
        return CopyFrom(scratch, Rect{0, 0, w, h}, dstX, dstY, colourKey);
    }
    // Only now: a kept area's repaint could change the source read above.
    BeforeWrite(Rect{dstX, dstY, dstX + w, dstY + h});

    const uint16_t* src = source.pixels.data();
    uint16_t* dst = pixels.data();
    const size_t srcPitch = static_cast<size_t>(source.width);
    const size_t dstPitch = static_cast<size_t>(width);

    if (!colourKey) {
        for (int y = 0; y < h; ++y)
            std::memcpy(dst + (dstY + y) * dstPitch + dstX, src + (srcRect.top + y) * srcPitch + srcRect.left,
                        static_cast<size_t>(w) * sizeof(uint16_t));
        Wrote(Rect{dstX, dstY, dstX + w, dstY + h});
        return SurfaceResult::Ok;
    }

    // Spans() is asked after BeforeWrite(), so that it sees any change the repaint made to the
    // source.
    const KeyedCopy copy{dst + dstY * dstPitch + dstX, dstPitch, src, srcPitch, &source.Spans(), srcRect.top, h,
                         srcRect.left, srcRect.right, source.width};
#ifdef TARVELLION_AVX2_KERNELS
    if (blit::Avx2Kernels())
        CopyKeyedAvx2(copy);
    else
#endif
        CopyKeyed<blit::Sse2>(copy);
    Wrote(Rect{dstX, dstY, dstX + w, dstY + h});
    return SurfaceResult::Ok;
}

SurfaceResult Surface::StretchFrom(const Surface& source, const Rect& srcRect, const Rect& dstRect, bool colourKey) {
    if (lost || source.lost) return SurfaceResult::SurfaceLost;
    if (!InsideSurface(srcRect, source.width, source.height)) return SurfaceResult::InvalidRect;
    if (!InsideSurface(dstRect, width, height)) return SurfaceResult::InvalidRect;
    const int sw = srcRect.Width();
    const int sh = srcRect.Height();
    const int dw = dstRect.Width();
    const int dh = dstRect.Height();
    if (dw == 0 || dh == 0) return SurfaceResult::Ok;
    // An empty target was accepted above, but a real target with an empty source has no pixel to
    // sample.
    if (sw == 0 || sh == 0) return SurfaceResult::InvalidRect;
    // Equal sizes need no sampling, and a keyed copy can then use the spans.
    if (sw == dw && sh == dh) return CopyFrom(source, srcRect, dstRect.left, dstRect.top, colourKey);

    if (&source == this) {
        Surface scratch(sw, sh);
        // Copied without the key, so zeros reach the scratch as zeros and the key is applied once,
        // against the real target.
        scratch.CopyFrom(*this, srcRect, 0, 0, false);
        return StretchFrom(scratch, Rect{0, 0, sw, sh}, dstRect, colourKey);
    }
    BeforeWrite(dstRect);

    // Nearest neighbour, sampling each target pixel's centre:
    // source index = (2 i + 1) * srcSize / (2 * dstSize).
    thread_local std::vector<int32_t> columns;
    // The column table is the same for every row, so it is worked out once. Stretching 2 pixels to
    // 4 gives 0, 0, 1, 1; shrinking 4 to 2 gives 1, 3. The result stays below the source width.
    columns.resize(static_cast<size_t>(dw));
    for (int i = 0; i < dw; ++i)
        columns[i] = static_cast<int32_t>((2 * int64_t{i} + 1) * sw / (2 * int64_t{dw}));

    const size_t srcPitch = static_cast<size_t>(source.width);
    const size_t dstPitch = static_cast<size_t>(width);
    int previousRow = -1;
    uint16_t* previousDst = nullptr;
    for (int j = 0; j < dh; ++j) {
        int sy = static_cast<int>((2 * int64_t{j} + 1) * sh / (2 * int64_t{dh}));
        uint16_t* dstRow = pixels.data() + (dstRect.top + j) * dstPitch + dstRect.left;
        // When enlarging, neighbouring target rows often sample the same source row, and the
        // finished row can be copied. Keyed rows cannot: the one above also holds its own
        // background where the key let it through.
        if (!colourKey && sy == previousRow) {
            std::memcpy(dstRow, previousDst, static_cast<size_t>(dw) * sizeof(uint16_t));
        } else {
            const uint16_t* srcRow = source.pixels.data() + (srcRect.top + sy) * srcPitch + srcRect.left;
            if (colourKey)
                blit::GatherKeyed(dstRow, srcRow, columns.data(), dw);
            else
                blit::Gather(dstRow, srcRow, columns.data(), dw);
        }
        previousRow = sy;
        previousDst = dstRow;
    }
    Wrote(dstRect);
    return SurfaceResult::Ok;
}

}  // namespace platform
