// An obstacle from the level objects file: a rectangle centred on
// (centerX, centerY), edges included, that blocks the frog and never moves.
// Draws nothing; kept in Game::levelObjects and destroyed with that list.
#pragma once

#include <string>

#include "objects/GameObject.h"
#include "world/BlockingObject.h"

class InvisibleBlockObject : public GameObject, public BlockingObject {
public:
    explicit InvisibleBlockObject(const std::string& name = "ArbitraryObject") : GameObject(name) {}

    // Stores the rectangle and registers with BlockInfo.
    void Init(int newCenterX, int newCenterY, int newWidth, int newHeight);
    bool IsBlocking(int px, int py) override;
    // Invisible blocks stand still: the answer ignores the time.
    bool IsBlockingAfter(int px, int py, float seconds) override;

    int centerX = 0;
    int centerY = 0;
    int width = 0;
    int height = 0;
};
