/*
 * Translates simple drawing calls into RenderParams and works out which part of a picture lands
 * where on the screen. The Draw functions only fill in flags, positions and sizes, then hand over
 * to the virtual Render of the concrete sprite. An unscaled Render can call SourceRect for the
 * wanted part and then PlaceOnScreen, which ends in ClipToScreen; ClipScaledToScreen does the
 * clipping for stretched drawing. The helpers keep no state between calls.
 */
#include "graphics/Sprite.h"

namespace {
// The screen the clipping works against, whatever the display's fields say.
constexpr int kLastColumn = 799;
constexpr int kLastRow = 599;
}  // namespace

void Sprite::Draw(int x, int y) {
    RenderParams params;
    params.flags = RF_DST_POS;
    params.dstX = x;
    params.dstY = y;
    Render(params);
}

void Sprite::DrawCentered(int x, int y) {
    RenderParams params;
    params.flags = RF_DST_POS | RF_CENTERED;
    params.dstX = x;
    params.dstY = y;
    Render(params);
}

void Sprite::DrawScaled(int x, int y, int w, int h) {
    RenderParams params;
    params.flags = RF_DST_POS | RF_SCALED;
    params.dstX = x;
    params.dstY = y;
    params.dstW = w;
    params.dstH = h;
    Render(params);
}

void Sprite::DrawPart(const IRect& rect, int x, int y) {
    RenderParams params;
    params.flags = RF_SRC_POS | RF_SRC_SIZE | RF_DST_POS;
    params.srcX = rect.left;
    params.srcY = rect.top;
    // Edges are inclusive: 10..19 is 10 pixels wide, and SourceRect turns that back into 10 + 10 -
    // 1 = 19.
    params.srcW = rect.right - rect.left + 1;
    params.srcH = rect.bottom - rect.top + 1;
    params.dstX = x;
    params.dstY = y;
    Render(params);
}

void Sprite::DrawPartScaled(const IRect& rect, const IRect& destRect) {
    RenderParams params;
    params.flags = RF_SRC_POS | RF_SRC_SIZE | RF_DST_POS | RF_SCALED;
    params.srcX = rect.left;
    params.srcY = rect.top;
    params.srcW = rect.right - rect.left + 1;
    params.srcH = rect.bottom - rect.top + 1;
    params.dstX = destRect.left;
    params.dstY = destRect.top;
    params.dstW = destRect.right - destRect.left + 1;
    params.dstH = destRect.bottom - destRect.top + 1;
    Render(params);
}

bool ClipToScreen(int& x, int& y, IRect& src) {
    // What hangs off the left is cut from the source: x = -10 with src 0..63 becomes x = 0 with
    // src 10..63. This comes before the right-hand cut, which needs the corrected x and src.left.
    if (x < 0) {
        src.left -= x;
        x = 0;
    }
    if (y < 0) {
        src.top -= y;
        y = 0;
    }
    // At x = 780 a src of 0..63 would reach column 843, so right becomes 0 - 780 + 799 = 19 and 20
    // columns remain.
    if (x + (src.right - src.left) > kLastColumn) src.right = src.left - x + kLastColumn;
    if (y + (src.bottom - src.top) > kLastRow) src.bottom = src.top - y + kLastRow;
    return src.left < src.right && src.top < src.bottom;
}

IRect SourceRect(const RenderParams& params, int width, int height) {
    IRect src;
    if (params.flags & RF_SRC_POS) {
        src.left = params.srcX;
        src.top = params.srcY;
    }
    // A size without a position is ignored. A position without a size keeps the full width and
    // height, so srcX = 10 in a 64-wide picture gives 10..73, past its edge.
    if ((params.flags & RF_SRC_POS) && (params.flags & RF_SRC_SIZE)) {
        src.right = params.srcX + params.srcW - 1;
        src.bottom = params.srcY + params.srcH - 1;
    } else {
        src.right = src.left + width - 1;
        src.bottom = src.top + height - 1;
    }
    return src;
}

bool PlaceOnScreen(const RenderParams& params, int width, int height, int offsetX, int offsetY, int& x, int& y,
                   IRect& src) {
    x = params.dstX;
    y = params.dstY;
    // Centring uses the width and height passed in, before the draw offset is added: dstX 400,
    // width 101 and offset 7 give 400 - 50 + 7 = 357.
    if (params.flags & RF_CENTERED) {
        x -= width / 2;
        y -= height / 2;
    }
    x += offsetX;
    y += offsetY;
    return ClipToScreen(x, y, src);
}

bool ClipScaledToScreen(IRect& dst, IRect& src) {
    // An empty or inverted destination has no scale; nothing to draw.
    if (dst.Width() <= 0 || dst.Height() <= 0) return false;
    // Source pixels per screen pixel, taken before any edge moves. With src 0..199 on dst
    // -100..299 the scale is 0.5, so cutting 100 screen columns moves src.left to 50.
    const double sx = static_cast<double>(src.Width()) / static_cast<double>(dst.Width());
    const float sy = static_cast<float>(src.Height()) / static_cast<float>(dst.Height());
    if (dst.left < 0) {
        src.left = static_cast<int>(src.left - sx * dst.left);
        dst.left = 0;
    }
    if (dst.top < 0) {
        src.top = static_cast<int>(static_cast<float>(src.top) - sy * static_cast<float>(dst.top));
        dst.top = 0;
    }
    if (dst.right > kLastColumn) {
        src.right = static_cast<int>(sx * (kLastColumn - dst.right) + src.right);
        dst.right = kLastColumn;
    }
    if (dst.bottom > kLastRow) {
        src.bottom = static_cast<int>(sy * static_cast<float>(kLastRow - dst.bottom) + static_cast<float>(src.bottom));
        dst.bottom = kLastRow;
    }
    return src.left < src.right && src.top < src.bottom && src.left >= 0 && src.top >= 0;
}
