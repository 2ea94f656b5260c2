// How large the 800 x 600 picture is shown in a window of any size.
//
//  - Smooth: as large as the window allows at the picture's own aspect
//    (Letterbox::Fit), filtered linearly where the GPU scales.
//  - Sharp: the largest whole multiple of the picture that fits, centred,
//    every picture pixel a clean k x k block (nearest filtering). A window
//    smaller than the picture itself cannot take a whole multiple: there the
//    picture shrinks to fit, still nearest.
//
// The presenter draws into this rectangle and the pointer maps back through
// it, so a click lands on the pixel under the pointer in either mode.
#pragma once

#include <algorithm>

#include "platform/sdl/Letterbox.h"

namespace platform {

enum class ScaleMode { Smooth, Sharp };

inline Letterbox FitPicture(int outerWidth, int outerHeight, int logicalWidth, int logicalHeight, ScaleMode mode) {
    Letterbox box = Letterbox::Fit(outerWidth, outerHeight, logicalWidth, logicalHeight);
    if (mode != ScaleMode::Sharp || box.IsEmpty()) return box;
    const int factor = std::min(outerWidth / logicalWidth, outerHeight / logicalHeight);
    if (factor < 1) return box;
    box.width = logicalWidth * factor;
    box.height = logicalHeight * factor;
    box.x = (outerWidth - box.width) / 2;
    box.y = (outerHeight - box.height) / 2;
    return box;
}

}  // namespace platform
