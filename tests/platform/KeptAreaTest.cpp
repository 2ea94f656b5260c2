// A kept area on a flipping pair of surfaces: a painter (a picture copied
// in), writes before and after a keeper (it darkens its area and draws a
// piece of its own), steps at random. Every step the back surface must hold
// the picture of drawing it all whole, and where the two surfaces differ
// one of them must list a write (what the presenter relies on).
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/Surface.h"

using platform::Rect;
using platform::Surface;

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 64;
const Rect kArea{0, 44, kWidth, kHeight};

uint16_t Darker(uint16_t p) { return static_cast<uint16_t>((p >> 1) & 0x7BEF); }

bool Inside(const Rect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

struct Step {
    std::vector<std::pair<Rect, uint16_t>> before;  // drawn before the keeper
    std::vector<std::pair<Rect, uint16_t>> after;   // and after it
    uint16_t pieceColour = 0;                       // the keeper's piece; its key
};

// The keeper's piece spans these columns of its area.
const Rect kPiece{30, 50, 42, 60};

std::vector<uint16_t> WholeFrame(const Surface& picture, const Step& step) {
    std::vector<uint16_t> frame(picture.Data(), picture.Data() + kWidth * kHeight);
    auto fill = [&](const Rect& r, uint16_t colour) {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) frame[y * kWidth + x] = colour;
    };
    for (const auto& [r, colour] : step.before) fill(r, colour);
    for (int y = kArea.top; y < kArea.bottom; ++y)
        for (int x = kArea.left; x < kArea.right; ++x) frame[y * kWidth + x] = Darker(frame[y * kWidth + x]);
    fill(kPiece, step.pieceColour);
    for (const auto& [r, colour] : step.after) fill(r, colour);
    return frame;
}

void DrawQuickly(Surface& target, const Surface& picture, uint64_t token, const Step& step, bool& kept) {
    auto repaint = [&](const Rect& area) { target.CopyFrom(picture, area, area.left, area.top, false); };
    if (!target.RepaintWrittenSince(token, repaint)) target.CopyFrom(picture, Rect{0, 0, kWidth, kHeight}, 0, 0, false);
    target.MarkPainted(token);
    for (const auto& [r, colour] : step.before) target.Fill(&r, colour);

    const Surface::KeepState state = target.BeginKeeping(kArea, step.pieceColour);
    kept = state == Surface::KeepState::Kept;
    if (kept) {
        bool reachesPiece = false;
        for (const Rect& part : target.KeptRedraw())
            reachesPiece = reachesPiece || (part.left < kPiece.right && kPiece.left < part.right);
        if (reachesPiece) target.Uncover(kPiece);
    }
    const std::vector<Rect> whole{kArea};
    for (const Rect& part : kept ? target.KeptRedraw() : whole) {
        uint16_t* pixels = nullptr;
        int pitch = 0;
        ASSERT_EQ(target.Lock(&part, pixels, pitch), platform::SurfaceResult::Ok);
        for (int y = 0; y < part.Height(); ++y)
            for (int x = 0; x < part.Width(); ++x) pixels[y * pitch / 2 + x] = Darker(pixels[y * pitch / 2 + x]);
        ASSERT_EQ(target.Unlock(), platform::SurfaceResult::Ok);
        if (part.left < kPiece.right && kPiece.left < part.right) target.Fill(&kPiece, step.pieceColour);
    }
    target.Keep();
    for (const auto& [r, colour] : step.after) target.Fill(&r, colour);
}

Rect RandomRect(std::mt19937& random, bool inArea) {
    const int top = inArea ? kArea.top - 4 + static_cast<int>(random() % 20) : static_cast<int>(random() % 40);
    const int left = static_cast<int>(random() % (kWidth - 1));
    const int w = 1 + static_cast<int>(random() % 20);
    const int h = 1 + static_cast<int>(random() % 12);
    return Rect{left, top, std::min(kWidth, left + w), std::min(kHeight, top + h)};
}

TEST(KeptAreaTest, StepsAtRandomGiveTheFramesOfDrawingThemWhole) {
    Surface picture(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            picture.Data()[y * kWidth + x] = static_cast<uint16_t>(0x1000 + y * 131 + x * 7);
    Surface back(kWidth, kHeight);
    Surface front(kWidth, kHeight);
    uint64_t token = Surface::NewPaintToken();
    std::mt19937 random(7);
    int keptSteps = 0;
    uint16_t pieceColour = 0xF800;
    for (int i = 0; i < 600; ++i) {
        Step step;
        // Mostly nothing crosses the area; now and then something does,
        // before or after the keeper; now and then the piece changes.
        const int crossings = random() % 3 == 0 ? 1 + static_cast<int>(random() % 2) : 0;
        for (int c = 0; c < crossings; ++c) {
            auto& list = random() % 2 == 0 ? step.before : step.after;
            list.emplace_back(RandomRect(random, true), static_cast<uint16_t>(0x07E0 + c));
        }
        step.before.emplace_back(RandomRect(random, false), uint16_t{0x001F});
        // A blink for a while: the piece changes every step, so each of the
        // two surfaces keeps a picture the other does not.
        const bool blinking = i >= 300 && i < 320;
        if (blinking || random() % 40 == 0) pieceColour = static_cast<uint16_t>(pieceColour ^ 0x0421);
        if (i % 150 == 149) token = Surface::NewPaintToken();  // the picture moved: all of it again
        step.pieceColour = pieceColour;

        bool kept = false;
        DrawQuickly(back, picture, token, step, kept);
        keptSteps += kept ? 1 : 0;
        const std::vector<uint16_t> want = WholeFrame(picture, step);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                ASSERT_EQ(back.Data()[y * kWidth + x], want[y * kWidth + x])
                    << "step " << i << " at " << x << ", " << y;

        if (back.PaintedToken() == front.PaintedToken() && back.KeepsAlike(front)) {
            const std::vector<Rect>* mine = back.WrittenSince(token);
            const std::vector<Rect>* theirs = front.WrittenSince(token);
            ASSERT_TRUE(mine != nullptr && theirs != nullptr);
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    if (back.Data()[y * kWidth + x] == front.Data()[y * kWidth + x]) continue;
                    bool listed = false;
                    for (const Rect& r : *mine) listed = listed || Inside(r, x, y);
                    for (const Rect& r : *theirs) listed = listed || Inside(r, x, y);
                    ASSERT_TRUE(listed) << "step " << i << ": " << x << ", " << y << " differs unlisted";
                }
        }
        ASSERT_TRUE(back.SwapPixels(front));
    }
    EXPECT_GT(keptSteps, 300);
}

// Something drawn into the kept area before the keeper's turn finds the
// painted picture under it, and the keeper then draws only those columns.
TEST(KeptAreaTest, AWriteIntoTheKeptAreaBringsBackThePictureOfItsColumns) {
    Surface picture(kWidth, kHeight);
    picture.Fill(nullptr, 0x4208);
    Surface target(kWidth, kHeight);
    const uint64_t token = Surface::NewPaintToken();
    Step quiet;
    quiet.pieceColour = 0xF800;
    bool kept = false;
    for (int i = 0; i < 2; ++i) DrawQuickly(target, picture, token, quiet, kept);
    ASSERT_TRUE(kept);

    int repaints = 0;
    auto repaint = [&](const Rect& area) {
        ++repaints;
        target.CopyFrom(picture, area, area.left, area.top, false);
    };
    ASSERT_TRUE(target.RepaintWrittenSince(token, repaint));
    target.MarkPainted(token);
    EXPECT_EQ(repaints, 0) << "nothing was drawn but the keeper's own";
    const Rect crossing{60, 40, 70, 50};
    ASSERT_EQ(target.Fill(&crossing, 0x07E0), platform::SurfaceResult::Ok);
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(target.Data()[47 * kWidth + 65], 0x07E0);
    EXPECT_EQ(target.Data()[55 * kWidth + 65], 0x4208) << "the picture is back under the columns it crossed";
    EXPECT_EQ(target.Data()[55 * kWidth + 75], Darker(0x4208)) << "the keeper's picture stays beside them";
    ASSERT_EQ(target.BeginKeeping(kArea, 0xF800), Surface::KeepState::Kept);
    ASSERT_EQ(target.KeptRedraw().size(), 1u);
    EXPECT_EQ(target.KeptRedraw()[0].left, 60);
    EXPECT_EQ(target.KeptRedraw()[0].right, 70);
    EXPECT_EQ(target.KeptRedraw()[0].top, kArea.top);
    EXPECT_EQ(target.KeptRedraw()[0].bottom, kArea.bottom);
    target.Keep();
}

}  // namespace
