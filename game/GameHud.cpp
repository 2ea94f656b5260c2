// The head-up display over a level: two translucent bands, top and bottom,
// so the numbers and icons read over any lane, and the frog drawn again over
// the bottom band so the HUD never hides it.
#include <algorithm>
#include <string>
#include <vector>

#include "app/DebugLog.h"
#include "app/Labels.h"
#include "game/Game.h"
#include "game/GameScore.h"
#include "game/ScreenMessage.h"
#include "game/TextLayout.h"
#include "graphics/DirectDraw.h"
#include "graphics/Font.h"
#include "graphics/ScreenShade.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteManager.h"
#include "platform/Platform.h"

namespace {

const std::vector<uint16_t>& TopBandProfile() {
    using namespace text_layout;
    static const std::vector<uint16_t> top = screen_shade::BandProfile(kBandRows, kBandEdgeRows, kBandDarkeningPercent);
    return top;
}

const std::vector<uint16_t>& BottomBandProfile() {
    static const std::vector<uint16_t> bottom(TopBandProfile().rbegin(), TopBandProfile().rend());
    return bottom;
}

}  // namespace

void Game::DrawHud(float dt, bool blinkLives, bool blinkGoalFrogs) {
    const int W = DirectDraw::Instance().width;
    HUDFont& font = HUDFont::Instance();
    std::string text;

    screen_shade::ShadeRowsGraded(0, TopBandProfile());
    int seconds = static_cast<int>(level.timeLeft);
    if (seconds < 0) seconds = 0;
    FormatString(text, "%d:%02d", seconds / 60, seconds % 60);
    font.DrawText(10, 10, text, false);

    FormatString(text, "%d", static_cast<int>(GameScore::Instance().displayedScore));
    font.DrawText(W - 11, 10, text, true);

    DrawBottomHud(blinkLives, blinkGoalFrogs);

    // The frog is above the bottom band and its icons; after the game over
    // there is no frog to draw.
    if (state != GS_GAME_OVER) frog.RedrawFrom(text_layout::kBottomBandTop);

    // The pause panel carries the word "Pause" now; the frozen messages stay
    // under it.
    ScreenMessage::Instance().Update(dt);
}

// The bottom band (lives, frogs still to bring home, stars) seldom changes:
// the drawing target keeps it from step to step, and only the columns of it
// something else was drawn into (the frog at the start, say) are drawn again.
void Game::DrawBottomHud(bool blinkLives, bool blinkGoalFrogs) {
    static const std::string starLabel = MakeLabel("STAR");
    // The lives icon keeps the label it always had; the picture is a heart.
    static const std::string headLabel = MakeLabel("FROG_HEAD");
    static const std::string goalLabel = MakeLabel("FROG_TO_GOAL");
    static const std::string goalLeftLabel = MakeLabel("FROG_TO_GOAL_LEFT");

    const int W = DirectDraw::Instance().width;
    const int H = DirectDraw::Instance().height;
    SpriteManager& sprites = SpriteManager::Instance();
    HUDFont& font = HUDFont::Instance();
    const bool blinkOff = (platform::GetPlatform().GetTicks() / 500) % 2 == 1;
    const int lives = level.lives - (blinkLives && blinkOff ? 1 : 0);
    const int frogsHome = level.frogsLeft + (blinkGoalFrogs && blinkOff ? 1 : 0);
    const int stars = GameScore::Instance().starsCollected;
    std::string starsText;
    FormatString(starsText, "%d", stars);

    // The band's pieces in drawing order, each drawn whole; no sprite: the
    // number of stars.
    struct Piece {
        Sprite* sprite;
        int x;
        int y;
    };
    thread_local std::vector<Piece> pieces;
    pieces.clear();
    pieces.push_back(Piece{nullptr, W - 50, H - 45});
    Sprite* star = sprites.GetSprite(starLabel, false);
    if (star != nullptr) pieces.push_back(Piece{star, W - star->GetWidth() - 15, H - star->GetHeight() - 15});
    Sprite* head = sprites.GetSprite(headLabel, false);
    if (head != nullptr)
        for (int i = 0; i < lives; ++i) pieces.push_back(Piece{head, 10 + 50 * i, H - head->GetHeight() - 11});
    Sprite* toGoal = sprites.GetSprite(goalLabel, false);
    Sprite* toGoalLeft = sprites.GetSprite(goalLeftLabel, false);
    if (toGoal != nullptr && toGoalLeft != nullptr) {
        const int y = H - toGoal->GetHeight() - 11;
        for (int i = 0; i < frogsHome; ++i) pieces.push_back(Piece{toGoal, 550 + 50 * i, y});
        for (int k = frogsHome; k < level.numFrogsToGoal; ++k) pieces.push_back(Piece{toGoalLeft, 550 + 50 * k, y});
    }

    const int top = H - static_cast<int>(BottomBandProfile().size());
    const platform::Rect band{0, top, W, H};
    // The columns a piece may write, with a margin.
    auto columnsOf = [&](const Piece& piece) {
        if (piece.sprite == nullptr)
            return platform::Rect{piece.x - font.GetTextWidth(starsText) - 8, top, piece.x + 8, H};
        const int left = piece.x + piece.sprite->DrawOffset().x;
        return platform::Rect{left - 1, top, left + piece.sprite->GetWidth() + 1, H};
    };
    // Everything the band shows, packed without loss; counts out of range
    // take a key of their own each step (drawn whole every time).
    const bool packable = lives >= -1 && lives < 255 && frogsHome >= -1 && frogsHome < 255 &&
                          level.numFrogsToGoal >= 0 && level.numFrogsToGoal < 256 && stars >= 0;
    const uint64_t key =
        packable ? (uint64_t{static_cast<uint32_t>(stars)} << 27) | (uint64_t(lives + 1) << 19) |
                       (uint64_t(frogsHome + 1) << 11) | (uint64_t(level.numFrogsToGoal) << 3) |
                       (star != nullptr ? 4u : 0u) | (head != nullptr ? 2u : 0u) |
                       (toGoal != nullptr && toGoalLeft != nullptr ? 1u : 0u)
                 : (uint64_t{1} << 63) | platform::Surface::NewPaintToken();

    platform::Surface* target = DirectDraw::Instance().GetDrawSurface();
    using KeepState = platform::Surface::KeepState;
    const KeepState keep = target != nullptr ? target->BeginKeeping(band, key) : KeepState::Fresh;
    auto touches = [](const platform::Rect& columns, const std::vector<platform::Rect>& parts) {
        for (const platform::Rect& part : parts)
            if (columns.left < part.right && part.left < columns.right) return true;
        return false;
    };
    if (keep == KeepState::Kept) {
        // A piece reaching into a part to draw again comes whole: its
        // columns are repainted too (which may reach the next piece).
        for (bool grew = true; grew;) {
            grew = false;
            for (const Piece& piece : pieces) {
                const platform::Rect columns = columnsOf(piece);
                if (!touches(columns, target->KeptRedraw())) continue;
                const int left = std::max(columns.left, 0);
                const int right = std::min(columns.right, W);
                bool inside = false;
                for (const platform::Rect& part : target->KeptRedraw())
                    inside = inside || (part.left <= left && right <= part.right);
                if (inside) continue;
                target->Uncover(columns);
                grew = true;
            }
        }
    }
    const std::vector<platform::Rect> whole{band};
    const std::vector<platform::Rect>& parts = keep == KeepState::Kept ? target->KeptRedraw() : whole;
    for (const platform::Rect& part : parts)
        screen_shade::ShadeRowsGraded(top, BottomBandProfile(), part.left, part.right);
    for (const Piece& piece : pieces) {
        if (!touches(columnsOf(piece), parts)) continue;
        if (piece.sprite == nullptr)
            font.DrawText(piece.x, piece.y, starsText, true);
        else
            piece.sprite->Draw(piece.x, piece.y);
    }
    if (target != nullptr) target->Keep();
}
