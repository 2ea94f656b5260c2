/*
 * Keeps the score of the running game. The Add methods change `score` at once, while Update lets
 * the displayed value catch up step by step. Init has to run before points are added, since the
 * point values it reads are 0 until then. Frog, insects and trucks are placed in world
 * coordinates, so popups are positioned by taking off the Game's view position.
 */
#include "game/GameScore.h"

#include "app/Geometry.h"
#include "config/SettingsManager.h"
#include "game/Game.h"
#include "game/ScreenMessage.h"
#include "insects/Insect.h"
#include "objects/Truck.h"

bool GameScore::Init() {
    score = 0;
    displayedScore = 0.0f;
    starsCollected = 0;
    SettingsManager& settings = SettingsManager::Instance();
    piercingScore = settings.GetInt("piercingScore");
    businessBugScore = settings.GetInt("businessBugScore");
    butterflyScore = settings.GetInt("butterflyScore");
    newsBugScore = settings.GetInt("newsBugScore");
    toolBugScore = settings.GetInt("toolBugScore");
    voyagerBugScore = settings.GetInt("voyagerBugScore");
    starScore = settings.GetInt("starScore");
    scoreCountSpeed = settings.GetFloat("scoreCountSpeed");
    numStarsForBonusLife = TruncateToInt(settings.GetFloat("numStarsForBonusLife"));
    truckToTruckTravelScore = settings.GetInt("truckToTruckTravelScore");
    return true;
}

void GameScore::Update(float dt) {
    // Compares whole points only, so a count downward may rest at a fraction, such as 100.6 for a
    // score of 100.
    if (static_cast<int>(displayedScore) == score) return;
    float step = dt * scoreCountSpeed;
    float target = static_cast<float>(score);
    if (displayedScore < target) {
        displayedScore += step;
        // Stops at the target instead of overshooting: at 200 points a second and dt 0.1 the step
        // is 20, so 90 becomes 100 for a score of 100.
        if (displayedScore >= target) displayedScore = target;
    } else {
        displayedScore -= step;
        if (displayedScore <= target) displayedScore = target;
    }
}

int GameScore::AddTruckToTruckTravel() {
    score += truckToTruckTravelScore;
    return truckToTruckTravelScore;
}

int GameScore::AddAreaDone() {
    int points = SettingsManager::Instance().GetInt("areaDoneScore");
    score += points;
    return points;
}

void GameScore::AddTimeBonus() {
    if (!scorePerSecLeftRead) {
        scorePerSecLeft = SettingsManager::Instance().GetInt("scorePerSecLeft");
        scorePerSecLeftRead = true;
    }
    Game& game = Game::Instance();
    // Parts of a second count too: 10 points a second with 12.5 seconds left make 125.
    int points = TruncateToInt(static_cast<float>(scorePerSecLeft) * static_cast<float>(game.level.timeLeft));
    Point frogPixel = game.frog.GetCurrentPixel();
    Point view = ToPixel(game.viewPos);
    ScreenMessage::Instance().AddPopup(frogPixel.x - view.x, frogPixel.y - view.y, points);
    score += points;
}

int GameScore::PointsForInsectKind(int kind) const {
    switch (kind) {
        case IK_BUSINESS_BUG: return businessBugScore;
        case IK_BUTTERFLY: return butterflyScore;
        case IK_NEWS_BUG: return newsBugScore;
        case IK_TOOL_BUG: return toolBugScore;
        case IK_VOYAGER_BUG: return voyagerBugScore;
        default: return 0;
    }
}

void GameScore::AddInsect(Insect* insect) {
    if (insect == nullptr) return;
    AddInsectPoints(insect, PointsForInsectKind(insect->kind));
}

void GameScore::AddPiercing(Insect* insect) {
    if (insect == nullptr) return;
    AddInsectPoints(insect, piercingScore);
}

// Shared by eating and piercing. The popup shows the points as given, even where the clamp below
// takes away less: at score 30, -50 pops up as -50 and leaves 0.
void GameScore::AddInsectPoints(Insect* insect, int points) {
    Point at = ToPixel(insect->x, insect->y);
    Point view = ToPixel(Game::Instance().viewPos);
    ScreenMessage::Instance().AddPopup(at.x - view.x, at.y - view.y, points);
    score += points;
    if (score < 0) score = 0;
}

void GameScore::AddStar(Truck* truck) {
    if (truck == nullptr) return;
    // The view is rounded first and taken off the float position, then the
    // difference is rounded: not quite the same as rounding both.
    Point view = ToPixel(Game::Instance().viewPos);
    Point at = ToPixel(truck->x - static_cast<float>(view.x), truck->y - static_cast<float>(view.y));
    ScreenMessage::Instance().AddPopup(at.x, at.y, starScore);
    score += starScore;
    starsCollected += 1;
    if (starsCollected >= numStarsForBonusLife) {
        // Takes off the price of one bonus life, so counting toward the next starts again: with 5
        // stars needed, the fifth brings the count back to 0.
        starsCollected -= numStarsForBonusLife;
        Game::Instance().level.AwardBonusLife();
    }
}
