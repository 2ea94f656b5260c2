// The frog, drawn from above facing up, in any pose the animations need.
#pragma once

#include <cairo.h>

#include "pictures/Paint.h"

struct FrogPose {
    double x = 0, y = 0;      // centre of the body in the cell
    double angle = 0;         // 0 faces up, positive turns clockwise
    double scale = 1;         // > 1 while in the air (closer to the eye)
    double squashX = 1, squashY = 1;
    double stretch = 0;       // back legs: 0 folded, 1 kicked out straight
    double arms = 0;          // front legs reaching forward
    double lift = 0;          // height above the ground: moves the shadow away
    double alpha = 1;
    double tint = 0;          // mix toward tintColour
    Rgb tintColour{0.15, 0.15, 0.15};
    enum Eyes { EYES_OPEN, EYES_CLOSED, EYES_WIDE, EYES_X, EYES_HAPPY } eyes = EYES_OPEN;
    double tongue = 0;        // tongue length in pixels
    double tongueAngle = 0;   // relative to facing
    bool shadow = true;
    bool crown = false;
    double spread = 0;        // legs splayed flat (run over)
};

void DrawFrog(cairo_t* cr, const FrogPose& pose);
// Small head-on frog face, for icons.
void DrawFrogFace(cairo_t* cr, double cx, double cy, double size, bool happy);

extern const Rgb kFrogGreen;
