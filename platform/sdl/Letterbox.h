// Where the 4:3 picture sits in a window of any shape: as large as fits,
// centred, black bars on the other axis. The same rectangle maps window
// coordinates (pointer positions) back into the picture's 800 x 600 space,
// so a click lands on the pixel that is shown under the pointer.
#pragma once

#include <algorithm>
#include <cstdint>

namespace platform {

struct Letterbox {
    int x = 0;  // picture rectangle inside the window
    int y = 0;
    int width = 0;
    int height = 0;
    int logicalWidth = 800;
    int logicalHeight = 600;

    static Letterbox Fit(int outerWidth, int outerHeight, int logicalWidth, int logicalHeight) {
        Letterbox box;
        box.logicalWidth = logicalWidth;
        box.logicalHeight = logicalHeight;
        if (outerWidth <= 0 || outerHeight <= 0 || logicalWidth <= 0 || logicalHeight <= 0) return box;
        // Compare the aspect ratios in integers: a float rounding must not
        // make a 4:3 window grow a one-pixel bar.
        const int64_t wide = int64_t(outerWidth) * logicalHeight;
        const int64_t tall = int64_t(outerHeight) * logicalWidth;
        if (wide >= tall) {
            box.height = outerHeight;
            box.width = int(tall / logicalHeight);
        } else {
            box.width = outerWidth;
            box.height = int(wide / logicalWidth);
        }
        box.width = std::max(box.width, 1);
        box.height = std::max(box.height, 1);
        box.x = (outerWidth - box.width) / 2;
        box.y = (outerHeight - box.height) / 2;
        return box;
    }

    bool IsEmpty() const { return width <= 0 || height <= 0; }

    // The picture pixel under window point (wx, wy); points on the bars are
    // pulled to the nearest edge of the picture.
    void ToLogical(int wx, int wy, int& lx, int& ly) const {
        if (IsEmpty()) {
            lx = wx;
            ly = wy;
            return;
        }
        lx = FloorDiv(int64_t(wx - x) * logicalWidth, width);
        ly = FloorDiv(int64_t(wy - y) * logicalHeight, height);
        lx = std::clamp(lx, 0, logicalWidth - 1);
        ly = std::clamp(ly, 0, logicalHeight - 1);
    }

private:
    static int FloorDiv(int64_t a, int64_t b) {
        int64_t q = a / b;
        if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
        return int(q);
    }
};

}  // namespace platform
