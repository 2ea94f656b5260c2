// Finished drawings of the game's things at any place, for the pictures that
// show them outside their own sprites (the help screen, the title, logos).
#pragma once

#include <cairo.h>

// 0 small car, 1 closed ragtop, 2 open ragtop; centred on (cx, cy), facing right.
void PaintCar(cairo_t* cr, double cx, double cy, int kind);
// 0 garbage, 1 Chez Fred, 2 electric, 3 aquarium, 4 cement mixer.
void PaintTruck(cairo_t* cr, double cx, double cy, int kind);
// 0 trunk, 1 barrel, 2 water lily, 3 hippo, 4 trap box, 5 piranha.
void PaintRiverThing(cairo_t* cr, double cx, double cy, int kind);
// 0 big bug .. 6 voyager bug, in the order of the insect kinds.
void PaintInsect(cairo_t* cr, double cx, double cy, int kind, double flap);
// The game's icon (a frog face on a teal disc) filling a size x size square
// at the origin: the window icon and the desktop icons.
void DrawGameIcon(cairo_t* cr, double size);
