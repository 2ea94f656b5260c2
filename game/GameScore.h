// The player's points during a game.
//
// Score events come from the frog (truck-to-truck travel), the Game (every
// frog brought home, every finished level), the trucks (stars) and the
// insects (eaten, piercing). Most events leave a floating number on the
// screen where they happened (ScreenMessage::AddPopup). The HUD does not show
// `score` itself but `displayedScore`, which counts toward it at
// `scoreCountSpeed` points a second. Stars count toward bonus lives.
//
// Eating and piercing never leave the score below 0; the other additions are
// not clamped.
#pragma once

#include "app/Singleton.h"

class Insect;
class Truck;

class GameScore : public Singleton<GameScore> {
public:
    // Zeroes the score and the star count and reads the point values. True.
    bool Init();
    // Moves displayedScore toward score by dt x scoreCountSpeed.
    void Update(float dt);

    // Adds truckToTruckTravelScore and returns it.
    int AddTruckToTruckTravel();
    // Adds "areaDoneScore" (read at every use) and returns it.
    int AddAreaDone();
    // "scorePerSecLeft" x the level time left, with a popup at the frog.
    void AddTimeBonus();
    void AddInsect(Insect* insect);
    void AddPiercing(Insect* insect);
    // A truck's star: points, a popup, and every numStarsForBonusLife stars a bonus life.
    void AddStar(Truck* truck);

    // Points of an eaten insect of that kind; 0 for kinds that are never eaten.
    int PointsForInsectKind(int kind) const;

    int score = 0;
    float displayedScore = 0.0f;
    float scoreCountSpeed = 0.0f;
    int starsCollected = 0;
    int piercingScore = 0;
    int businessBugScore = 0;
    int butterflyScore = 0;
    int newsBugScore = 0;
    int toolBugScore = 0;
    int voyagerBugScore = 0;
    int starScore = 0;
    int truckToTruckTravelScore = 0;
    int numStarsForBonusLife = 5;

private:
    void AddInsectPoints(Insect* insect, int points);

    // "scorePerSecLeft" is read at its first use and kept for the run.
    bool scorePerSecLeftRead = false;
    int scorePerSecLeft = 0;
};
