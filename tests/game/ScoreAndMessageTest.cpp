/*
 * Checks how points are awarded and how they appear on the screen, as a counting score, two
 * message lines and drifting popups. The tests call GameScore and ScreenMessage directly and move
 * time on by passing seconds to Update(). An award changes score at once, while displayedScore
 * follows in Update(); several awards also write to ScreenMessage, where the tests read the
 * result. Both are shared instances, so SetUp() loads the settings and then calls Init() on each
 * before a test runs.
 */
#include <gtest/gtest.h>

#include "game/Game.h"
#include "game/GameScore.h"
#include "game/ScreenMessage.h"
#include "insects/Insect.h"
#include "objects/Truck.h"
#include "support/GameTestEnvironment.h"

namespace {

// The level is not set up here, so a test that depends on lives, time or bonus lives writes them
// to game.level itself.
class ScoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.LoadConfig(
            "scoreCountSpeed 100\n"
            "piercingScore -50\n"
            "butterflyScore 30\n"
            "starScore 25\n"
            "numStarsForBonusLife 5.9\n"
            "truckToTruckTravelScore 100\n"
            "scorePerSecLeft 10\n"
            "areaDoneScore 200\n"
            "starScoreBonus 200\n"
            "messageInterval 2\n"
            "scoreDisplayTime 3\n"
            "scoreScrollSpeed 40\n");
        GameScore::Instance().Init();
        ScreenMessage::Instance().Init();
        env.UseLanguage("en");
    }
    testsupport::GameTestEnvironment env;
};

TEST_F(ScoreTest, TheDisplayedScoreCountsUpAndStopsExactly) {
    GameScore& score = GameScore::Instance();
    score.score = 250;
    float seconds = 0.0f;
    // 250 points at 100 a second take 2.5 seconds, or 125 steps of 0.02. The limit of 10 seconds
    // ends the loop if the display gets stuck.
    while (static_cast<int>(score.displayedScore) != 250 && seconds < 10.0f) {
        score.Update(0.02f);
        seconds += 0.02f;
    }
    EXPECT_NEAR(seconds, 2.5f, 0.03f);
    // Exact equality holds only if the last step stops at score itself; adding up steps of 0.02
    // would end slightly beside 250.
    EXPECT_EQ(score.displayedScore, 250.0f);
    score.score = 100;
    score.Update(1.0f);
    // One second takes 100 off 250, which is still short of the new score, 100.
    EXPECT_EQ(score.displayedScore, 150.0f) << "it counts down at the same speed";
}

TEST_F(ScoreTest, PiercingNeverTakesTheScoreBelowZeroButShowsItsPoints) {
    GameScore& score = GameScore::Instance();
    score.score = 30;
    Insect bug;
    bug.kind = IK_BIG_BUG;
    bug.x = 100.0f;
    bug.y = 50.0f;
    score.AddPiercing(&bug);
    // 30 - 50 would be -20 and is held at 0, yet the popup shows the full -50 and not the 30
    // really lost.
    EXPECT_EQ(score.score, 0);
    ASSERT_EQ(ScreenMessage::Instance().popups.size(), 1u);
    EXPECT_EQ(ScreenMessage::Instance().popups.back().points, -50);

    bug.kind = IK_BUTTERFLY;
    score.AddInsect(&bug);
    EXPECT_EQ(score.score, 30);
    bug.kind = IK_TAXI_BUG;
    score.AddInsect(&bug);
    EXPECT_EQ(score.score, 30) << "piercing kinds are worth nothing when eaten";
}

TEST_F(ScoreTest, TheTimeBonusIsTruncated) {
    Game& game = Game::Instance();
    // 12.75 * 10 is 127.5, cut to 127. 12.7f is slightly below 12.7: its float product rounds to
    // 127, but a double product, 126.999998, would be cut to 126.
    for (float left : {12.7f, 12.75f}) {
        // The bonus is added to the score, so each round starts from zero.
        GameScore::Instance().score = 0;
        game.level.timeLeft = left;
        GameScore::Instance().AddTimeBonus();
        EXPECT_EQ(GameScore::Instance().score, 127) << left;
    }
}

TEST_F(ScoreTest, EveryFifthStarGivesABonusLifeThenPoints) {
    Game& game = Game::Instance();
    game.level.lives = 2;
    // One bonus life for two sets of five stars: the first set takes the life, the second falls
    // back to starScoreBonus.
    game.level.bonusLivesLeft = 1;
    game.level.starScoreBonus = 200;
    GameScore& score = GameScore::Instance();
    EXPECT_EQ(score.numStarsForBonusLife, 5) << "the float setting 5.9 is truncated";
    Truck truck("Truck", 0);
    truck.x = 300.0f;
    truck.y = 100.0f;
    for (int i = 0; i < 4; ++i) score.AddStar(&truck);
    EXPECT_EQ(score.starsCollected, 4);
    EXPECT_EQ(game.level.lives, 2);
    score.AddStar(&truck);
    // The fifth star sets the count back to zero, so the next set needs five stars again.
    EXPECT_EQ(score.starsCollected, 0);
    EXPECT_EQ(game.level.lives, 3);
    // Five stars at 25 points; the bonus life itself brings no points.
    EXPECT_EQ(score.score, 125);
    EXPECT_EQ(ScreenMessage::Instance().line1, "+1 LIFE!");

    for (int i = 0; i < 5; ++i) score.AddStar(&truck);
    EXPECT_EQ(game.level.lives, 3) << "no bonus life is left";
    // The second set adds 5 * 25 for its stars and the 200 that replace the life, 450 in all.
    EXPECT_EQ(score.score, 125 + 125 + 200);
    EXPECT_EQ(ScreenMessage::Instance().line1, "+1 STAR!");
    EXPECT_EQ(ScreenMessage::Instance().line2, "200 POINTS!") << "the points actually given";
    // The popup shows only the star's own 25 points; the 200 appear in the message line.
    EXPECT_EQ(ScreenMessage::Instance().popups.back().points, 25);
}

TEST_F(ScoreTest, TruckToTruckAddsPointsWithoutAPopup) {
    EXPECT_EQ(GameScore::Instance().AddTruckToTruckTravel(), 100);
    EXPECT_EQ(GameScore::Instance().score, 100);
    EXPECT_TRUE(ScreenMessage::Instance().popups.empty());
}

// Uses the score fixture unchanged and only groups the message tests under their own name.
class MessageTest : public ScoreTest {};

TEST_F(MessageTest, AMessageLivesForItsIntervalAndTheNextReplacesIt) {
    ScreenMessage& messages = ScreenMessage::Instance();
    messages.ShowTimeOut();
    int shown = 0;
    for (int tick = 0; tick < 6; ++tick) {
        messages.Update(0.5f);
        if (messages.visible) ++shown;
    }
    // With messageInterval 2 the message is visible after the updates at 0.5, 1.0, 1.5 and 2.0
    // seconds and gone at 2.5.
    EXPECT_EQ(shown, 4);
    EXPECT_EQ(messages.line1, "");

    messages.ShowAreaDone(200);
    messages.Update(1.5f);
    messages.ShowBonusLife();
    // A new message must restart the clock. Otherwise 1.5 + 1.9 = 3.4 seconds would hide it before
    // its own interval is over.
    EXPECT_EQ(messages.messageTime, 0.0f);
    messages.Update(1.9f);
    EXPECT_TRUE(messages.visible);
    EXPECT_EQ(messages.line1, "+1 LIFE!");
    EXPECT_EQ(messages.line2, "");
}

TEST_F(MessageTest, TheSecondLineSaysThePointsAwardedInTheLanguagesPluralForm) {
    struct Case {
        const char* language;
        int points;
        std::string line2;
    };
    // Russian in the HUD font's code: Ч is 0x97; О К А В are drawn with their Latin twins.
    const std::string ochko = "O\x97KO", ochka = "O\x97KA";
    // English takes the singular for 1 and -1 but not for 0. Russian goes by the last digits: 1
    // and 21 share a form, 2 and 24 the next, 5 and 200 the third. 11, 12 and 111 also take the
    // third, although they end in 1 or 2.
    const Case cases[] = {
        {"en", 1, "1 POINT!"},          {"en", 0, "0 POINTS!"},           {"en", 250, "250 POINTS!"},
        {"en", -1, "-1 POINT!"},        {"de", 1, "1 PUNKT!"},            {"de", 100, "100 PUNKTE!"},
        {"ru", 1, "1 " + ochko + "!"},  {"ru", 21, "21 " + ochko + "!"},  {"ru", 2, "2 " + ochka + "!"},
        {"ru", 24, "24 " + ochka + "!"}, {"ru", 5, "5 " + ochko + "B!"}, {"ru", 11, "11 " + ochko + "B!"},
        {"ru", 12, "12 " + ochko + "B!"}, {"ru", 200, "200 " + ochko + "B!"}, {"ru", 111, "111 " + ochko + "B!"},
    };
    ScreenMessage& messages = ScreenMessage::Instance();
    for (const Case& c : cases) {
        // The language is set before the Show calls, and three different messages must then give
        // the same second line.
        env.UseLanguage(c.language);
        messages.ShowTruckToTruck(c.points);
        EXPECT_EQ(messages.line2, c.line2) << c.language << " " << c.points;
        messages.ShowBonusPoints(c.points);
        EXPECT_EQ(messages.line2, c.line2) << c.language << " " << c.points;
        messages.ShowAreaDone(c.points);
        EXPECT_EQ(messages.line2, c.line2) << c.language << " " << c.points;
    }
    EXPECT_EQ(messages.line1Y, 0);
}

TEST_F(MessageTest, PopupsDriftRightAndUpAndVanish) {
    ScreenMessage& messages = ScreenMessage::Instance();
    messages.AddPopup(100, 200, 7);
    messages.Update(1.0f);
    ASSERT_EQ(messages.popups.size(), 1u);
    // In one second x grows by scoreScrollSpeed, 40, and y by half of it, 20.
    EXPECT_FLOAT_EQ(messages.popups.front().x, 140.0f);
    EXPECT_FLOAT_EQ(messages.popups.front().y, 220.0f);
    messages.Update(0.0f);
    EXPECT_EQ(messages.popups.size(), 1u) << "dt 0 keeps it";
    // The age is now 1.0 + 0 + 2.5 = 3.5 seconds, past scoreDisplayTime, 3.
    messages.Update(2.5f);
    EXPECT_TRUE(messages.popups.empty());
    messages.AddPopup(1, 1, 1);
    messages.Show("a", "b");
    messages.Clear();
    EXPECT_FALSE(messages.visible);
    EXPECT_TRUE(messages.popups.empty());
    EXPECT_EQ(messages.line1, "a") << "Clear keeps the texts";
}

}  // namespace
