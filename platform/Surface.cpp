#include "platform/Surface.h"

#include <emmintrin.h>

#include <algorithm>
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
    uint64_t version = ~uint64_t{0};
    std::vector<uint32_t> rowFirst;  // height + 1 indices into spans
    std::vector<Span> spans;
    std::vector<uint8_t> denseRow;
};

namespace {

std::mutex& RegistryMutex() {
    static std::mutex mutex;
    return mutex;
}

std::unordered_set<Surface*>& Registry() {
    static std::unordered_set<Surface*> surfaces;
    return surfaces;
}

bool InsideSurface(const Rect& r, int width, int height) {
    return r.left >= 0 && r.top >= 0 && r.left <= r.right && r.top <= r.bottom && r.right <= width &&
           r.bottom <= height;
}

// Fragmented rows (many short spans) copy faster with the branch-free select.
bool RowIsDense(size_t spanCount, int width) { return spanCount > static_cast<size_t>(width / 12 + 2); }

void BuildSpans(OpaqueSpans& cache, const uint16_t* pixels, int width, int height) {
    cache.rowFirst.assign(static_cast<size_t>(height) + 1, 0);
    cache.denseRow.assign(static_cast<size_t>(height), 0);
    cache.spans.clear();
    for (int y = 0; y < height; ++y) {
        const uint16_t* row = pixels + static_cast<size_t>(y) * width;
        size_t first = cache.spans.size();
        int x = 0;
        while (x < width) {
            while (x < width && row[x] == 0) ++x;
            if (x == width) break;
            int begin = x;
            while (x < width && row[x] != 0) ++x;
            cache.spans.push_back({begin, x});
        }
        if (RowIsDense(cache.spans.size() - first, width)) {
            cache.spans.resize(first);
            cache.denseRow[y] = 1;
        }
        cache.rowFirst[y + 1] = static_cast<uint32_t>(cache.spans.size());
    }
}

// The common case of a sprite copied with its whole rows: few live values,
// so the per-row work stays in registers.
void CopyWholeRows(uint16_t* dst, size_t dstPitch, const uint16_t* src, size_t srcPitch, const OpaqueSpans& cache,
                   int top, int rows, int width) {
    const OpaqueSpans::Span* spans = cache.spans.data();
    const uint32_t* first = cache.rowFirst.data() + top;
    const uint8_t* dense = cache.denseRow.data() + top;
    for (int y = 0; y < rows; ++y, dst += dstPitch, src += srcPitch) {
        if (dense[y]) {
            blit::KeyedSelect(dst, src, width);
            continue;
        }
        for (uint32_t i = first[y], end = first[y + 1]; i < end; ++i)
            blit::CopySpan(dst + spans[i].begin, src + spans[i].begin, spans[i].end - spans[i].begin);
    }
}

}  // namespace

Surface::Surface(int w, int h) : width(std::max(w, 0)), height(std::max(h, 0)) {
    pixels.assign(static_cast<size_t>(width) * height, 0);
    std::lock_guard<std::mutex> guard(RegistryMutex());
    Registry().insert(this);
}

Surface::~Surface() {
    std::lock_guard<std::mutex> guard(RegistryMutex());
    Registry().erase(this);
}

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
    locked = true;
    out = pixels.data() + static_cast<size_t>(r.top) * width + r.left;
    pitchBytes = width * static_cast<int>(sizeof(uint16_t));
    return SurfaceResult::Ok;
}

SurfaceResult Surface::Unlock() {
    if (lost) {
        locked = false;
        return SurfaceResult::SurfaceLost;
    }
    if (!locked) return SurfaceResult::Generic;
    locked = false;
    ++version;
    return SurfaceResult::Ok;
}

SurfaceResult Surface::Restore() {
    if (lost) {
        std::fill(pixels.begin(), pixels.end(), uint16_t{0});
        lost = false;
        locked = false;
        ++version;
    }
    return SurfaceResult::Ok;
}

bool Surface::SwapPixels(Surface& other) {
    if (width != other.width || height != other.height) return false;
    if (lost || other.lost || locked || other.locked) return false;
    pixels.swap(other.pixels);
    ++version;
    ++other.version;
    return true;
}

SurfaceResult Surface::Fill(const Rect* area, uint16_t colour) {
    if (lost) return SurfaceResult::SurfaceLost;
    Rect whole{0, 0, width, height};
    const Rect& r = area != nullptr ? *area : whole;
    if (!InsideSurface(r, width, height)) return SurfaceResult::InvalidRect;
    for (int y = r.top; y < r.bottom; ++y) {
        uint16_t* row = pixels.data() + static_cast<size_t>(y) * width;
        blit::FillSpan(row + r.left, colour, r.right - r.left);
    }
    ++version;
    return SurfaceResult::Ok;
}

const OpaqueSpans& Surface::Spans() const {
    if (!spans) spans = std::make_unique<OpaqueSpans>();
    if (spans->version != version) {
        BuildSpans(*spans, pixels.data(), width, height);
        spans->version = version;
    }
    return *spans;
}

SurfaceResult Surface::CopyFrom(const Surface& source, const Rect& srcRect, int dstX, int dstY, bool colourKey) {
    if (lost || source.lost) return SurfaceResult::SurfaceLost;
    if (!InsideSurface(srcRect, source.width, source.height)) return SurfaceResult::InvalidRect;
    // Checked wide: a target far outside must be refused, not wrap round into range.
    const int64_t dstRight = int64_t{dstX} + srcRect.Width();
    const int64_t dstBottom = int64_t{dstY} + srcRect.Height();
    if (dstX < 0 || dstY < 0 || dstRight > width || dstBottom > height) return SurfaceResult::InvalidRect;
    int w = srcRect.Width();
    int h = srcRect.Height();
    if (w == 0 || h == 0) return SurfaceResult::Ok;

    if (&source == this) {
        // Overlapping copy within one surface: go through a copy of the area.
        Surface scratch(w, h);
        for (int y = 0; y < h; ++y)
            std::memcpy(scratch.pixels.data() + static_cast<size_t>(y) * w,
                        pixels.data() + static_cast<size_t>(srcRect.top + y) * width + srcRect.left,
                        static_cast<size_t>(w) * sizeof(uint16_t));
        return CopyFrom(scratch, Rect{0, 0, w, h}, dstX, dstY, colourKey);
    }

    const uint16_t* src = source.pixels.data();
    uint16_t* dst = pixels.data();
    const size_t srcPitch = static_cast<size_t>(source.width);
    const size_t dstPitch = static_cast<size_t>(width);

    if (!colourKey) {
        for (int y = 0; y < h; ++y)
            std::memcpy(dst + (dstY + y) * dstPitch + dstX, src + (srcRect.top + y) * srcPitch + srcRect.left,
                        static_cast<size_t>(w) * sizeof(uint16_t));
        ++version;
        return SurfaceResult::Ok;
    }

    const OpaqueSpans& cache = source.Spans();
    const int left = srcRect.left;
    const int right = srcRect.right;
    if (left == 0 && right == source.width) {
        CopyWholeRows(dst + dstY * dstPitch + dstX, dstPitch, src + srcRect.top * srcPitch, srcPitch, cache,
                      srcRect.top, h, w);
        ++version;
        return SurfaceResult::Ok;
    }
    for (int y = 0; y < h; ++y) {
        const int sy = srcRect.top + y;
        const uint16_t* srcRow = src + sy * srcPitch;
        uint16_t* dstRow = dst + (dstY + y) * dstPitch + (dstX - left);
        if (cache.denseRow[sy]) {
            blit::KeyedSelect(dstRow + left, srcRow + left, w);
            continue;
        }
        const OpaqueSpans::Span* span = cache.spans.data() + cache.rowFirst[sy];
        const OpaqueSpans::Span* last = cache.spans.data() + cache.rowFirst[sy + 1];
        for (; span != last && span->end <= left; ++span) {
        }
        for (; span != last && span->begin < right; ++span) {
            int b = std::max(span->begin, left);
            int e = std::min(span->end, right);
            blit::CopySpan(dstRow + b, srcRow + b, e - b);
        }
    }
    ++version;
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
    if (sw == 0 || sh == 0) return SurfaceResult::InvalidRect;
    if (sw == dw && sh == dh) return CopyFrom(source, srcRect, dstRect.left, dstRect.top, colourKey);

    if (&source == this) {
        Surface scratch(sw, sh);
        scratch.CopyFrom(*this, srcRect, 0, 0, false);
        return StretchFrom(scratch, Rect{0, 0, sw, sh}, dstRect, colourKey);
    }

    // Nearest neighbour, sampling each target pixel's centre:
    // source index = (2 i + 1) * srcSize / (2 * dstSize).
    thread_local std::vector<int32_t> columns;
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
    ++version;
    return SurfaceResult::Ok;
}

}  // namespace platform
