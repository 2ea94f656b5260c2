// Darkening the drawing target toward black: the HUD's translucent bands and
// the dimmed frame behind the pause panel.
//
// Each channel of a shaded pixel keeps `keep`/256 of its value, rounded to
// the nearest step, so a band reads the same over bright grass and dark
// asphalt. The display is 5-6-5 (platform/Surface.h).
#pragma once

#include <cstdint>
#include <vector>

namespace screen_shade {

// The keep factor that darkens by `percent` (0..100).
uint16_t KeepForDarkening(int percent);

// Shades rows [top, bottom) of the drawing target, clipped to it. False when
// the target could not be locked (a lost display: nothing is drawn).
bool ShadeRows(int top, int bottom, uint16_t keep);
// Row top + i keeps keeps[i]/256: a band with soft edges; only columns
// [left, right) of it when given (each pixel as the whole band shades it).
bool ShadeRowsGraded(int top, const std::vector<uint16_t>& keeps, int left = 0, int right = -1);

// A band's keep factors from the screen's edge inward: `rows` at `percent`,
// then `edgeRows` fading out toward the playfield (reverse it for a band at
// the bottom).
std::vector<uint16_t> BandProfile(int rows, int edgeRows, int percent);

// One row of pixels (for the loops above and for tests), 8 or 16 at a time.
void ShadeRow(uint16_t* row, int n, uint16_t keep);

}  // namespace screen_shade
