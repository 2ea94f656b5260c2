// Software display surfaces: 16-bit 5-6-5 pixel memory with the operations a
// flipping display offers (lock with pitch, copy with or without colour key 0,
// stretched copy by nearest neighbour, fill, loss and restore).
//
// Both backends use these surfaces; the SDL backend converts the presented
// one to the window's format. The copies are the frame's hot loops: a
// colour-keyed source keeps a cache of its opaque spans, brought up to date
// lazily for the rows written since (locked, filled, copied into), so a sprite
// uploaded once is copied span by span every frame and a scrolled background
// finds only its new rows again. Every fast path gives exactly the pixels of
// the plain per-pixel rule.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <vector>

namespace platform {

// Result of a display operation. The numbers are the display interface's
// classic result codes, so the game's reporter can name them.
enum class SurfaceResult : uint32_t {
    Ok = 0,
    Generic = 0x80004005,
    OutOfMemory = 0x8007000E,
    InvalidParams = 0x80070057,
    InvalidRect = 0x88760096,
    SurfaceLost = 0x887601C2,
    SurfaceBusy = 0x887601AE,
    WasStillDrawing = 0x8876021C,
};

// Rectangle with exclusive right and bottom, as the display's copies take it.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

struct PixelFormat {
    int bitsPerPixel = 16;
    uint32_t redMask = 0xF800;
    uint32_t greenMask = 0x07E0;
    uint32_t blueMask = 0x001F;
};

struct OpaqueSpans;  // the colour-key span cache (Surface.cpp)

// Pixel memory on 64-byte boundaries: rows of the 800-pixel screen then start
// on cache lines, and the copies' 32-byte stores never straddle two.
template <typename T>
struct LineAligned {
    using value_type = T;
    static constexpr std::align_val_t kAlignment{64};
    LineAligned() = default;
    template <typename U>
    LineAligned(const LineAligned<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), kAlignment)); }
    void deallocate(T* p, size_t) { ::operator delete(p, kAlignment); }
    template <typename U>
    bool operator==(const LineAligned<U>&) const { return true; }
};

class Surface {
public:
    Surface(int width, int height);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }
    PixelFormat Format() const { return PixelFormat{}; }

    // Locks `area` (the whole surface when null) for direct access: `pixels`
    // points at the area's top-left pixel, `pitchBytes` is the row stride.
    SurfaceResult Lock(const Rect* area, uint16_t*& pixels, int& pitchBytes);
    SurfaceResult Unlock();

    // A lost surface refuses every operation with SurfaceLost until Restore()
    // gives it fresh (black) memory; its old pixels are gone.
    bool IsLost() const { return lost; }
    void MarkLost() { lost = true; }
    // Loses every surface alive, as a display that loses its video memory
    // does (headless backend and tests).
    static void MarkAllLost();
    SurfaceResult Restore();

    SurfaceResult Fill(const Rect* area, uint16_t colour);

    // Copies srcRect of `source` to (dstX, dstY), unscaled. With `colourKey`,
    // source pixels of value 0 leave the target untouched. Rectangles must lie
    // inside their surfaces (InvalidRect otherwise).
    SurfaceResult CopyFrom(const Surface& source, const Rect& srcRect, int dstX, int dstY, bool colourKey);
    // Copies srcRect of `source` stretched into dstRect (nearest neighbour).
    SurfaceResult StretchFrom(const Surface& source, const Rect& srcRect, const Rect& dstRect, bool colourKey);

    // Exchanges the pixels of two surfaces of one size in constant time, as a
    // flipping chain does: each keeps its identity (the display's pointers to
    // "presented" and "back" stay valid). False, nothing changed, when the
    // sizes differ or either is lost or locked.
    bool SwapPixels(Surface& other);

    // Raw access for the backends (presentation) and tests; no locking, and
    // writes through it are not listed for MarkPainted().
    const uint16_t* Data() const { return pixels.data(); }
    uint16_t* Data() { return pixels.data(); }
    int PitchPixels() const { return width; }
    // Bumped by every Unlock(), Fill() and copy into this surface.
    uint64_t ContentVersion() const { return version; }
    // True when no pixel has the key value 0: a keyed copy from it writes
    // every pixel, as a plain copy does.
    bool HasNoKeyPixels() const;

    // A drawing layer that painted the whole surface marks it with a token
    // of its own; the areas written afterwards are listed (they travel with
    // the pixels through SwapPixels, a restore forgets them). Finding its
    // token again, the layer repaints only those areas instead of the whole.
    void MarkPainted(uint64_t token);
    // The areas written since MarkPainted(token); null when the surface
    // carries another token or more areas were written than are listed.
    const std::vector<Rect>* WrittenSince(uint64_t token) const;
    // The same areas as disjoint rectangles (bands of rows between two area
    // edges, with the union of the areas' columns in each), so that no pixel
    // is repainted twice; false as for a null WrittenSince().
    bool WrittenBandsSince(uint64_t token, std::vector<Rect>& bands) const;
    static constexpr size_t kMaxWrittenAreas = 512;
    // The token whose written areas this surface lists; 0 when it lists
    // none (never marked, restored, lost, or more written than listed).
    uint64_t PaintedToken() const;
    // A token no other layer holds.
    static uint64_t NewPaintToken();

    // A layer drawn last over the painted picture (the HUD's bottom band) can
    // keep an area it draws the same way step after step. The surface then
    // tracks, in whole columns of the area, where its pixels are not the
    // keeper's picture, and the keeper draws only there:
    //  - RepaintWrittenSince() repaints the written areas outside the kept
    //    one, and the columns of it that something else was drawn into.
    //    Until the keeper's turn, the same repaint then runs before each
    //    write into columns of the kept area not yet repainted.
    //  - The keeper's turn runs from BeginKeeping() to Keep(). Fresh: it draws
    //    the whole area. Kept: it draws in the columns of KeptRedraw(), after
    //    widening them with Uncover() to take whole pieces of its picture.
    // What is written into the area after the keeper's turn is repainted at
    // the painter's next pass. The keep travels with the pixels through
    // SwapPixels and ends with another painted token, a whole repaint, a loss
    // or a restore.
    enum class KeepState { Kept, Fresh };
    // The painter's pass: calls `repaint` for disjoint areas covering what
    // was written since MarkPainted(token) (the whole areas Fill, lock or
    // copy named), apart from the kept area; false, nothing called, as for a
    // null WrittenSince().
    bool RepaintWrittenSince(uint64_t token, std::function<void(const Rect&)> repaint);
    // `key` names everything the keeper shows there: another key draws anew.
    KeepState BeginKeeping(const Rect& area, uint64_t key);
    const std::vector<Rect>& KeptRedraw() const { return painted.redraw; }
    void Uncover(const Rect& area);
    void Keep();
    // Both without a kept area, or both keeping the same area and key: where
    // neither lists a write, the two hold the same pixels.
    bool KeepsAlike(const Surface& other) const;

private:
    const OpaqueSpans& Spans() const;
    // Rows top .. bottom - 1 were written: a new version, and rows for the
    // span cache to find again.
    void Changed(int top, int bottom);
    // `area` was written: Changed() for its rows, and listed for the token.
    void Wrote(const Rect& area);
    // Called before every write into `area`: columns of a kept area it
    // reaches are noted (and repainted first until the keeper's turn).
    void BeforeWrite(const Rect& area);
    // Repaints the columns of `area` not yet in the kept area's redraw list
    // and adds them to it.
    void UncoverColumns(const Rect& area);
    void ForgetPainted();

    struct PaintRecord {
        uint64_t token = 0;
        bool overflowed = false;
        std::vector<Rect> written;
        bool kept = false;
        Rect keptArea;
        uint64_t keptKey = 0;
        // Columns of the kept area (each as tall as it) holding something
        // else than the keeper's picture; and, in this step, repainted ones
        // the keeper is to draw again. Sorted, disjoint.
        std::vector<Rect> foreign;
        std::vector<Rect> redraw;
    };

    int width;
    int height;
    std::vector<uint16_t, LineAligned<uint16_t>> pixels;
    bool lost = false;
    bool locked = false;
    uint64_t version = 0;
    Rect lockArea;
    PaintRecord painted;
    // The painter's repaint for the kept area, armed from RepaintWrittenSince()
    // to the end of the keeper's turn; a swap unarms it.
    std::function<void(const Rect&)> uncover;
    bool keeperTurn = false;
    bool uncovering = false;
    // The painter left the kept area out this step: MarkPainted keeps it.
    bool keptLeftOut = false;
    // Rows changed since the span cache was last brought up to date.
    mutable int changedTop = 0;
    mutable int changedBottom = 0;
    mutable std::unique_ptr<OpaqueSpans> spans;
};

}  // namespace platform
