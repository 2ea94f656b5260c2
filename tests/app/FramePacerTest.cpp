#include <gtest/gtest.h>

#include <vector>

#include "app/FramePacer.h"

namespace {

TEST(FramePacerTest, TheRateIsTheDisplaysWithinFiftyTo240HzAndTheRequestedOneWins) {
    struct Case {
        double requested, display, chosen;
    };
    const Case cases[] = {
        {0, 60, 60},   {0, 144, 144}, {0, 50, 50},  {0, 240, 240}, {0, 0, 50},    {0, 30, 50},
        {0, 49.9, 50}, {0, 241, 50},  {0, 360, 50}, {75, 0, 75},   {75, 144, 75}, {59.94, 60, 59.94},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(FramePacer::ChooseRate(c.requested, c.display), c.chosen) << c.requested << " " << c.display;

    FramePacer pacer;
    EXPECT_EQ(pacer.PeriodMicroseconds(), 20000u) << "unknown until told: 50 Hz";
    pacer.SetDisplayRate(144);
    EXPECT_EQ(pacer.PeriodMicroseconds(), 6944u);
    pacer.SetRequestedRate(60);
    EXPECT_EQ(pacer.PeriodMicroseconds(), 16667u);
}

// Frames are due on a grid of whole periods: a frame that starts late does
// not push the ones after it.
TEST(FramePacerTest, LateWakeUpsDoNotStretchTheBeat) {
    FramePacer pacer;
    pacer.SetDisplayRate(60);
    pacer.Restart(1000000);
    std::vector<uint64_t> due;
    uint64_t lateness[] = {300, 1900, 0, 800, 50};
    for (uint64_t late : lateness) {
        const uint64_t start = pacer.NextDue() + late;
        EXPECT_TRUE(pacer.IsDue(start));
        EXPECT_FALSE(pacer.IsDue(pacer.NextDue() - 1));
        due.push_back(pacer.NextDue());
        pacer.Presented(start, start + 1500, false);
    }
    EXPECT_EQ(due, (std::vector<uint64_t>{1016667, 1033334, 1050001, 1066668, 1083335}));
}

TEST(FramePacerTest, ALoopFarBehindStartsANewGridInsteadOfHurrying) {
    FramePacer pacer;
    pacer.SetDisplayRate(100);
    pacer.Restart(0);
    pacer.Presented(10000, 10500, false);
    EXPECT_EQ(pacer.NextDue(), 20000u);
    // Less than a period behind: the next frame is due at once, the grid holds.
    pacer.Presented(20000, 25000, false);
    EXPECT_EQ(pacer.NextDue(), 30000u);
    // A frame that took half a second: one frame at once, then every 10 ms again.
    pacer.Presented(30000, 530000, false);
    EXPECT_EQ(pacer.NextDue(), 530000u);
    pacer.Presented(530000, 531000, false);
    EXPECT_EQ(pacer.NextDue(), 540000u);
}

TEST(FramePacerTest, APresentThatWaitedForTheRefreshLetsTheDisplaySetTheBeat) {
    FramePacer pacer;
    pacer.SetDisplayRate(60);
    pacer.Restart(0);
    // vsync returned at the refresh: the next frame is made right away.
    pacer.Presented(16667, 33100, true);
    EXPECT_EQ(pacer.NextDue(), 33100u);
    pacer.Presented(33100, 49700, true);
    EXPECT_EQ(pacer.NextDue(), 49700u);
    // A driver that says it waited but returns at once is paced by the clock,
    // on from the last refresh.
    pacer.Presented(49700, 49900, true);
    EXPECT_EQ(pacer.NextDue(), 49700u + 16667u);
    pacer.Presented(66367, 66500, true);
    EXPECT_EQ(pacer.NextDue(), 49700u + 2 * 16667u);
    // An unchanged frame is not shown and waits for nothing: the clock paces.
    pacer.Presented(83034, 83100, false);
    EXPECT_EQ(pacer.NextDue(), 49700u + 3 * 16667u);
}

TEST(FramePacerTest, FixedStepIsAStepOnceTwentyMillisecondsHavePassed) {
    FramePacer pacer;
    pacer.SetFixedStep(true);
    pacer.SetDisplayRate(144);
    pacer.Restart(5000);
    EXPECT_FALSE(pacer.IsDue(24999));
    EXPECT_TRUE(pacer.IsDue(25000));
    // Late steps push the next one: the old beat's 49.5 frames a second.
    pacer.Presented(25700, 26000, true);
    EXPECT_EQ(pacer.NextDue(), 45700u);
}

}  // namespace
