// Positions in world units (pixels). x grows to the right, y upward from the
// level's bottom row; ToPixel rounds with floor(v + 0.5) per coordinate.
#pragma once

#include <cmath>

struct Vec2f {
    float x = 0.0f;
    float y = 0.0f;
};

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// Inclusive rectangle (width = right - left + 1), as image and sprite code use.
struct IRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
    bool operator==(const IRect&) const = default;
};

// Far beyond any screen, with room left for the offsets drawing code adds.
constexpr int kFarPixel = 1 << 30;

// A position beyond kFarPixel (an object carried far away, a bad setting)
// stops there, and one that is not a number counts as 0: the conversion to
// int is never undefined.
inline int RoundToPixel(float v) {
    const float r = std::floor(v + 0.5f);
    if (r >= static_cast<float>(kFarPixel)) return kFarPixel;
    if (r <= -static_cast<float>(kFarPixel)) return -kFarPixel;
    if (r != r) return 0;
    return static_cast<int>(r);
}
inline Point ToPixel(const Vec2f& v) { return Point{RoundToPixel(v.x), RoundToPixel(v.y)}; }

// A sum of positions and offsets, each an int (a setting may be anything),
// taken in 64 bits and held within kFarPixel: far off any screen, never
// overflowing.
inline int ClampToFar(long long v) {
    if (v > kFarPixel) return kFarPixel;
    if (v < -kFarPixel) return -kFarPixel;
    return static_cast<int>(v);
}

// A float setting (or a value made from one) as an int, truncated toward
// zero as a cast would be, but held within kFarPixel and 0 for a value that
// is not a number: a setting of 3e9 must not make the cast undefined.
inline int TruncateToInt(float v) {
    if (v >= static_cast<float>(kFarPixel)) return kFarPixel;
    if (v <= -static_cast<float>(kFarPixel)) return -kFarPixel;
    if (v != v) return 0;
    return static_cast<int>(v);
}
inline Point ToPixel(float x, float y) { return Point{RoundToPixel(x), RoundToPixel(y)}; }

// A pair scaled to length 1; a pair of length 0 stays unchanged.
inline Vec2f Normalize(const Vec2f& v) {
    float length = std::sqrt(v.x * v.x + v.y * v.y);
    if (length == 0.0f) return v;
    return Vec2f{v.x / length, v.y / length};
}
