/*
 * Positions the goal sprite and redraws it on every Update, whatever the step.
 */
#include "world/WaterLilyGoal.h"

#include "app/Labels.h"

WaterLilyGoal::WaterLilyGoal() : GameObject("Goal") {}

void WaterLilyGoal::Place(int px, int py) {
    SetPosition(static_cast<float>(px), static_cast<float>(py));
    ReadOffset("waterLilyGoal");
}

void WaterLilyGoal::Update(float /*dt*/) { Draw(0.0f, false); }

const std::string& WaterLilyGoal::GetSpriteLabel() {
    // Built once, on first call, so the returned reference stays valid.
    static const std::string label = MakeLabel("WATER_LILY_GOAL");
    return label;
}
