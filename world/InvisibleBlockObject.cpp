/*
 * Tests points against a fixed, centred rectangle that Init registers with BlockInfo.
 */
#include "world/InvisibleBlockObject.h"

#include <cstdlib>

#include "world/BlockInfo.h"

void InvisibleBlockObject::Init(int newCenterX, int newCenterY, int newWidth, int newHeight) {
    centerX = newCenterX;
    centerY = newCenterY;
    width = newWidth;
    height = newHeight;
    BlockInfo::Instance().Add(this);
}

bool InvisibleBlockObject::IsBlocking(int px, int py) {
    // Doubling the distance avoids halving an odd size: width 5 blocks 2 pixels either side.
    return 2 * std::abs(px - centerX) <= width && 2 * std::abs(py - centerY) <= height;
}

bool InvisibleBlockObject::IsBlockingAfter(int px, int py, float /*seconds*/) { return IsBlocking(px, py); }
