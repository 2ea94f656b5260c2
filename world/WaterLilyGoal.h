// The level's goal lily: the place every frog of the level heads for. Lives
// in Game::levelObjects (which owns it) and is remembered as Game::goal. It
// only draws itself, always at animation time 0: its clock never runs.
#pragma once

#include <string>

#include "objects/GameObject.h"
#include "objects/VisualObject.h"

class WaterLilyGoal : public GameObject, public VisualObject {
public:
    WaterLilyGoal();

    // SetPosition(x, y) and the sprite offsets "waterLilyGoalOffsetX/Y".
    void Place(int px, int py);
    void Update(float dt) override;
    const std::string& GetSpriteLabel() override;
};
