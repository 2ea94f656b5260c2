#include "graphics/ScreenShade.h"

#include <algorithm>

#include "graphics/DirectDraw.h"
#include "graphics/SpriteManager.h"

using platform::SurfaceResult;

namespace screen_shade {

uint16_t KeepForDarkening(int percent) {
    const int clamped = std::clamp(percent, 0, 100);
    return static_cast<uint16_t>((256 * (100 - clamped) + 50) / 100);
}

void ShadeRow(uint16_t* row, int n, uint16_t keep) {
    const uint32_t k = std::min<uint32_t>(keep, 256);
    for (int i = 0; i < n; ++i) {
        const uint32_t p = row[i];
        const uint32_t r = ((p >> 11) * k + 128) >> 8;
        const uint32_t g = (((p >> 5) & 0x3F) * k + 128) >> 8;
        const uint32_t b = ((p & 0x1F) * k + 128) >> 8;
        row[i] = static_cast<uint16_t>((r << 11) | (g << 5) | b);
    }
}

std::vector<uint16_t> BandProfile(int rows, int edgeRows, int percent) {
    std::vector<uint16_t> keeps(static_cast<size_t>(std::max(rows, 0)), KeepForDarkening(percent));
    for (int i = 1; i <= edgeRows; ++i) keeps.push_back(KeepForDarkening(percent * (edgeRows + 1 - i) / (edgeRows + 1)));
    return keeps;
}

bool ShadeRowsGraded(int top, const std::vector<uint16_t>& keeps) {
    DirectDraw& display = DirectDraw::Instance();
    platform::Surface* target = display.GetDrawSurface();
    if (target == nullptr || keeps.empty()) return false;
    const int first = std::max(top, 0);
    const int last = std::min(top + static_cast<int>(keeps.size()), target->Height());
    if (first >= last) return true;
    uint16_t* pixels = nullptr;
    int pitch = 0;
    platform::Rect area{0, first, target->Width(), last};
    SurfaceResult result = target->Lock(&area, pixels, pitch);
    if (result == SurfaceResult::SurfaceLost) {
        SpriteManager::Instance().OnSurfacesLost();
        return false;
    }
    if (CHECK_RESULT(result)) return false;
    for (int y = first; y < last; ++y) {
        auto* row = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(pixels) + static_cast<size_t>(y - first) * pitch);
        ShadeRow(row, target->Width(), keeps[static_cast<size_t>(y - top)]);
    }
    result = target->Unlock();
    if (result == SurfaceResult::SurfaceLost) SpriteManager::Instance().OnSurfacesLost();
    return result == SurfaceResult::Ok;
}

bool ShadeRows(int top, int bottom, uint16_t keep) {
    if (bottom <= top) return true;
    return ShadeRowsGraded(top, std::vector<uint16_t>(static_cast<size_t>(bottom - top), keep));
}

}  // namespace screen_shade
