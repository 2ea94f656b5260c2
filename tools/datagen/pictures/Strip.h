// Animation strips: the frames of one label drawn one below the other into a
// single picture (frame height = picture height / frame count), each frame
// clipped to its own cell so that no frame can spill into its neighbour.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

// Draws frame `frame` of `count` into a cell whose origin is (0, 0).
using FrameDrawer = std::function<void(cairo_t* cr, int frame, int count)>;

cairo_surface_t* RenderStrip(int width, int height, int count, const FrameDrawer& draw);

// Renders and stores a strip (name.bmp, and nameAlpha.bmp when `alphaMap`).
bool SaveStrip(const std::string& dir, const std::string& label, int width, int height, int count, bool alphaMap,
               const FrameDrawer& draw);
// The same for a shadow shape (1 frame, 1-bit).
bool SaveShadowPicture(const std::string& dir, const std::string& label, int width, int height,
                       const FrameDrawer& draw);

// Progress of a frame: 0 for the first, 1 for the last (single frames: 0).
double FrameT(int frame, int count);
// Progress for a looping animation: frame / count (never reaches 1).
double LoopT(int frame, int count);

// A frame order that plays forward and back again (0 1 .. n-1 .. 1).
std::vector<int> PingPong(int count);
