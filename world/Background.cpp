#include "world/Background.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "app/DebugLog.h"
#include "app/Labels.h"
#include "game/Game.h"
#include "graphics/DirectDraw.h"
#include "graphics/SpriteManager.h"
#include "graphics/SurfaceSprite.h"
#include "resources/FileLoader.h"
#include "resources/Image.h"
#include "resources/ImageConverter.h"

namespace {

const std::string& BackgroundLabel() {
    static const std::string label = MakeLabel("BACKGROUND");
    return label;
}

// Only asked once a band exists: the sprite manager treats a request for a
// label nobody registered as fatal.
SurfaceSprite* BackgroundSurface() {
    return dynamic_cast<SurfaceSprite*>(SpriteManager::Instance().GetSprite(BackgroundLabel(), false));
}

int Modulo(int value, int divisor) {
    int m = value % divisor;
    return m < 0 ? m + divisor : m;
}

}  // namespace

Background::Background() : GameObject("Background") {}

Background::~Background() = default;

bool Background::SetUp() {
    Game& game = Game::Instance();
    const Level& level = game.level;
    const int screenWidth = DirectDraw::Instance().width;
    const int screenHeight = DirectDraw::Instance().height;

    if (!worldImage && worldHeight == 0) {
        static const char* const names[] = {"BACKGROUND_WORLD_00", "BACKGROUND_WORLD_01", "BACKGROUND_WORLD_02",
                                            "BACKGROUND_WORLD_03", "BACKGROUND_WORLD_04"};
        std::string name;
        if (level.worldIndex >= 0 && level.worldIndex <= 4) name = MakeLabel(names[level.worldIndex]);
        worldDitherState = ImageConverter::Instance().ditherState;
        worldImage.reset(FileLoader::Instance().LoadImage(name, true));
        if (!worldImage) {
            DebugLog("Failed to load world background image %s.\n", name.c_str());
            return false;
        }
        worldName = name;
        loadedWorld = worldImage.get();
        worldWidth = worldImage->width;
        worldHeight = worldImage->height;
    }
    const int pictureWidth = worldImage ? worldImage->width : worldWidth;
    const int pictureHeight = worldImage ? worldImage->height : worldHeight;

    // In 64 bits: the sizes come from the settings, and absurd ones must be
    // refused below rather than wrap around.
    const int64_t cellHeight = game.worldGrid.cellHeight;
    const int64_t cellsPerArea = level.cellsPerArea;
    int64_t rows = cellHeight * (cellsPerArea * level.areasInLevel + level.numCellsStartStrip);
    if (level.firstArea < 5) rows += cellHeight;
    const int64_t bandTop = pictureHeight - rows - cellsPerArea * level.firstArea * cellHeight;

    // The band must lie inside the picture and hold at least one screen:
    // everything the ring buffer copies is read from it.
    if (bandTop < 0 || rows > pictureHeight || pictureWidth < screenWidth || rows < screenHeight) {
        DebugLog("World background image too small: %i x %i pixels for a band of %i x %lld at row %lld.\n",
                 pictureWidth, pictureHeight, screenWidth, static_cast<long long>(rows),
                 static_cast<long long>(bandTop));
        ready = false;
        return false;
    }
    const int bandHeight = static_cast<int>(rows);
    const int top = static_cast<int>(bandTop);
    height = bandHeight;
    // A new ring may take the old one's place in memory: no target holds
    // its picture yet.
    paintedKey = PaintedKey{};

    std::unique_ptr<Image> band = CutBand(top, bandHeight, screenWidth);
    if (!band) {
        ready = false;
        return false;
    }
    auto* surface = new SurfaceSprite();
    // The sprite owns the band from here on, even when Create fails.
    surface->Create(band.release(), screenWidth, screenHeight, 0, bandHeight - screenHeight, false);
    SpriteManager::Instance().AddSprite(surface, BackgroundLabel(), false);

    scrollX = 0;
    scrollY = 0;
    ringOffset = 0;
    ready = true;
    return true;
}

std::unique_ptr<Image> Background::CutBand(int top, int rows, int width) {
    std::unique_ptr<Image> reloaded;
    const Image* picture = worldImage.get();
    if (picture == nullptr) {
        // The picture is read and converted again from the same dither
        // state as the first time: the same pixels, for a few milliseconds
        // at a level's set-up instead of the whole picture kept for the run.
        ImageConverter& converter = ImageConverter::Instance();
        const uint32_t state = converter.ditherState;
        converter.ditherState = worldDitherState;
        reloaded.reset(FileLoader::Instance().LoadImage(worldName, true));
        converter.ditherState = state;
        picture = reloaded.get();
        if (picture == nullptr || picture->width != worldWidth || picture->height != worldHeight) {
            DebugLog("Failed to load world background image %s.\n", worldName.c_str());
            return nullptr;
        }
    }
    auto band = std::make_unique<Image>();
    const size_t rowBytes = static_cast<size_t>(width) * 2;
    const size_t stride = static_cast<size_t>(picture->width) * 2;
    if (picture->bitsPerPixel != 16 || picture->rleEncoded ||
        picture->DataSize() < stride * (static_cast<size_t>(top) + static_cast<size_t>(rows)) ||
        !band->Create(width, rows, 16)) {
        DebugLog("World background image too small: %i x %i pixels for a band of %i x %i at row %i.\n",
                 picture->width, picture->height, width, rows, top);
        return nullptr;
    }
    for (int r = 0; r < rows; ++r)
        std::memcpy(band->data.data() + static_cast<size_t>(r) * rowBytes,
                    picture->data.data() + (static_cast<size_t>(top) + static_cast<size_t>(r)) * stride, rowBytes);
    // The picture this set-up loaded goes: it is read again when another
    // band is needed. One given to the background from outside stays.
    if (worldImage && worldImage.get() == loadedWorld) {
        worldImage.reset();
        loadedWorld = nullptr;
    }
    return band;
}

void Background::Update(float dt) {
    stateTime += dt;
    Draw();
}

void Background::Draw() {
    if (!ready) return;
    Sprite* sprite = SpriteManager::Instance().GetSprite(BackgroundLabel(), false);
    if (sprite == nullptr) return;
    const int h = DirectDraw::Instance().height;
    auto* surfaceSprite = dynamic_cast<SurfaceSprite*>(sprite);
    const platform::Surface* ring =
        surfaceSprite != nullptr && surfaceSprite->surface ? surfaceSprite->surface->Get() : nullptr;
    platform::Surface* target = DirectDraw::Instance().GetDrawSurface();
    // A ring without transparent pixels covers every pixel of the screen:
    // the picture it gave is known, and the target keeps the token of it.
    const bool opaque = ring != nullptr && target != nullptr && ring->Width() == target->Width() &&
                        ring->Height() == h && target->Height() == h && ring->HasNoKeyPixels();
    uint64_t token = 0;
    if (opaque) {
        const PaintedKey key{ring, ring->ContentVersion(), ringOffset};
        if (!(key == paintedKey)) {
            paintedKey = key;
            paintedToken = platform::Surface::NewPaintToken();
        }
        token = paintedToken;
        // Overlapping areas (a sprite and its shadow, the HUD over the
        // lanes) come back once. The repaint also serves the area the HUD
        // keeps, later in the step: the ring is looked up again then (the
        // level may have been set up anew).
        auto repaint = [key, target](const platform::Rect& area) {
            SurfaceSprite* now = BackgroundSurface();
            const platform::Surface* current = now != nullptr && now->surface ? now->surface->Get() : nullptr;
            if (current == key.ring && current->ContentVersion() == key.version)
                RepaintArea(*current, *target, area, key.ringOffset);
        };
        if (repaintWrittenOnly && target->RepaintWrittenSince(token, repaint)) {
            target->MarkPainted(token);
            return;
        }
    }
    DrawRows(sprite, ringOffset, h - 1, 0);
    if (ringOffset > 0) DrawRows(sprite, 0, ringOffset - 1, h - ringOffset);
    if (opaque) target->MarkPainted(token);
}

// Screen row s shows ring row (ringOffset + s) mod H: the area's rows are
// copied in at most two runs, either side of the ring's seam.
void Background::RepaintArea(const platform::Surface& ring, platform::Surface& target, const platform::Rect& area,
                             int offset) {
    const int h = ring.Height();
    int s = area.top;
    while (s < area.bottom) {
        const int ringRow = (offset + s) % h;
        const int run = std::min(area.bottom - s, h - ringRow);
        CHECK_RESULT(target.CopyFrom(ring, platform::Rect{area.left, ringRow, area.right, ringRow + run}, area.left, s,
                                     false));
        s += run;
    }
}

void Background::DrawRows(Sprite* sprite, int first, int last, int screenRow) {
    const int w = DirectDraw::Instance().width;
    if (last > first) {
        sprite->DrawPart(IRect{0, first, w - 1, last}, 0, screenRow);
        return;
    }
    // Sprites never draw a strip one pixel high, but a ring offset of 1 or
    // H - 1 leaves exactly such a part; it is copied straight from the surface.
    auto* surface = dynamic_cast<SurfaceSprite*>(sprite);
    platform::Surface* target = DirectDraw::Instance().GetDrawSurface();
    if (surface == nullptr || target == nullptr || surface->surface == nullptr || surface->surface->Get() == nullptr)
        return;
    platform::Rect row{0, first, w, first + 1};
    CHECK_RESULT(target->CopyFrom(*surface->surface->Get(), row, 0, screenRow, true));
}

void Background::Refill() {
    if (!ready) return;
    SurfaceSprite* surface = BackgroundSurface();
    if (surface == nullptr) return;
    surface->Reload(0, height - DirectDraw::Instance().height - scrollY);
    ringOffset = 0;
}

void Background::ScrollTo(int x, int y) {
    if (x == scrollX && y == scrollY) return;
    if (!ready || BackgroundSurface() == nullptr) return;
    const int screenHeight = DirectDraw::Instance().height;
    const int delta = y - scrollY;
    const int oldRing = ringOffset;
    const bool sideways = x != scrollX;
    scrollX = x;
    scrollY = y;
    ringOffset = oldRing - delta;
    if (sideways) {
        DebugLog("No side srolling activated.\n");
        return;
    }
    if (std::abs(delta) >= screenHeight) {
        Refill();
        return;
    }
    if (ringOffset < 0) ringOffset += screenHeight;
    if (ringOffset >= screenHeight) ringOffset -= screenHeight;
    if (delta < 0) {
        CopyRows(oldRing, -delta);  // new rows at the bottom of the screen
    } else {
        CopyRows(ringOffset, delta);  // new rows at the top
    }
}

void Background::CopyRows(int firstSurfaceRow, int count) {
    SurfaceSprite* surface = ready ? BackgroundSurface() : nullptr;
    if (surface == nullptr || count <= 0) return;
    const int w = DirectDraw::Instance().width;
    const int h = DirectDraw::Instance().height;
    int row = Modulo(firstSurfaceRow, h);
    while (count > 0) {
        int run = std::min(count, h - row);
        int bandRow = height - h - scrollY + Modulo(row - ringOffset, h);
        // Surface row r receives image row (y + r): y is the band row minus the surface row.
        surface->SetPixelsRect(0, bandRow - row, IRect{0, row, w - 1, row + run - 1});
        count -= run;
        row = 0;
    }
}
