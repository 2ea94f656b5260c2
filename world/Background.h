// The background of a level: the level's band of the world picture, drawn
// first in every step. The band is kept in one screen-sized surface sprite
// (label "background") used as a vertical ring buffer, so that scrolling by
// d pixels copies only the d rows that come into view.
//
// Ring invariant (Hb = height, V = scrollY, R = ringOffset, H = 600): surface
// row r holds band row Hb - H - V + ((r - R) mod H), counted from the band's
// top; screen row s shows surface row (R + s) mod H.
//
// The world picture is loaded on the first SetUp(); only the level's band of
// it is kept (a copy owned by the surface sprite), and another level's band
// is cut from the picture read and converted again, from the dither state of
// the first time, so that every band has the pixels the first conversion
// gave (a picture given in `worldImage` from outside stays and is cut
// directly). The band and its surface are rebuilt at every level set-up. The
// sprite manager calls Refill() after it restored lost surfaces (when `ready`
// is set).
// Until a SetUp() has succeeded there is no band: Draw, ScrollTo and Refill
// then do nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "objects/GameObject.h"
#include "platform/Surface.h"

class Image;
class Sprite;

class Background : public GameObject {
public:
    Background();
    ~Background() override;

    // Builds the level's band from the world picture and the level record.
    // False (with a log line) when the picture is missing or too small.
    bool SetUp();
    void Update(float dt) override;
    void Draw();
    // Moves the band to view pixel (x, y); only vertical moves are supported.
    void ScrollTo(int x, int y);
    // Copies the whole screen of the band at the current scroll position.
    void Refill();

    std::unique_ptr<Image> worldImage;
    // The world picture as first loaded: its name, size and the dither
    // state its conversion started from (height 0 until loaded).
    std::string worldName;
    int worldWidth = 0;
    int worldHeight = 0;
    uint32_t worldDitherState = 0;
    int scrollX = 0;
    int scrollY = 0;
    int height = 0;
    int ringOffset = 0;
    bool ready = false;
    // A target that still holds this background's last picture, marked with
    // its token, gets back only the areas drawn over since (all of it when
    // false, as tests compare).
    bool repaintWrittenOnly = true;

private:
    // Rows top .. top + rows - 1 of the world picture, `width` pixels wide.
    std::unique_ptr<Image> CutBand(int top, int rows, int width);
    const Image* loadedWorld = nullptr;  // worldImage when SetUp loaded it
    // Copies into surface rows first .. first + count - 1 (mod H) the band
    // rows the ring invariant gives for the current scroll position.
    void CopyRows(int firstSurfaceRow, int count);
    // Draws surface rows first .. last at the screen row.
    void DrawRows(Sprite* sprite, int first, int last, int screenRow);
    // Screen rows of `area` from the ring at `offset`.
    static void RepaintArea(const platform::Surface& ring, platform::Surface& target, const platform::Rect& area,
                            int offset);
    // What the picture on screen was made from: the ring, its content and
    // its offset; the token stands for one such picture.
    struct PaintedKey {
        const platform::Surface* ring = nullptr;
        uint64_t version = 0;
        int ringOffset = 0;
        bool operator==(const PaintedKey&) const = default;
    };
    PaintedKey paintedKey;
    uint64_t paintedToken = 0;
};
