// Labels and their string operations, pixel rounding, the Randomizer, the
// per-second helpers and the singleton template.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "app/Geometry.h"
#include "app/Labels.h"
#include "app/PerSecond.h"
#include "app/Randomizer.h"
#include "app/Singleton.h"

namespace {

TEST(LabelsTest, MakeLabelDropsUnderscoresAndLowersOnlyAToZ) {
    struct Case {
        const char* name;
        const char* label;
    };
    // The lone "__" row shows that a name of nothing but underscores gives an empty label, and the
    // digits of "ROAD_TOP_LAYER_00" pass through unchanged.
    const Case cases[] = {
        {"STAR_TRUCK", "startruck"},
        {"FROG_MOVE_UP", "frogmoveup"},
        {"ROAD_TOP_LAYER_00", "roadtoplayer00"},
        {"SOUND_FROG_MOVE", "soundfrogmove"},
        {"__", ""},
        {"Mixed_Case_9", "mixedcase9"},
        {"\xC4_\xD6", "\xC4\xD6"},  // Latin-1 capitals are not letters here
    };
    for (const Case& c : cases) EXPECT_EQ(MakeLabel(c.name), c.label) << c.name;
    EXPECT_EQ(MirroredSuffix(), "mirrored");
}

TEST(LabelsTest, StringOperationsWorkInPlaceAndStayInRange) {
    std::string text = "a-b_c-d_e";
    RemoveChars(text, "-_");
    EXPECT_EQ(text, "abcde");
    // The byte \xE4 must survive both conversions, so the change of case touches plain ASCII
    // letters and does not follow a locale. The hex escape ends by itself before the I, which is
    // no hex digit.
    std::string upper = "frog\xE4Idle";
    ToUpper(upper);
    EXPECT_EQ(upper, "FROG\xE4IDLE");
    ToLower(upper);
    EXPECT_EQ(upper, "frog\xE4idle");
    EXPECT_EQ(SubString("cursordown", 6, 4), "down");
    // A count that runs past the end is cut to what is left: 6 + 100 against a length of 10 still
    // gives the last four characters. A start of 60 gives an empty string, where
    // std::string::substr would throw.
    EXPECT_EQ(SubString("cursordown", 6, 100), "down");
    EXPECT_EQ(SubString("cursor", 6, 1), "");
    EXPECT_EQ(SubString("cursor", 60, 1), "");
    EXPECT_EQ(Right("frogidle", 4), "idle");
    EXPECT_EQ(Right("idle", 40), "idle");
    EXPECT_EQ(Concat("frog", "idle"), "frogidle");
    // The lowest int is written as a subtraction because 2147483648 itself does not fit a 32-bit
    // int. It has no positive counterpart, so a conversion that negated its argument first would
    // overflow here.
    EXPECT_EQ(IntToString(-2147483647 - 1), "-2147483648");
}

TEST(GeometryTest, ToPixelRoundsHalfUpPerCoordinate) {
    struct Case {
        float v;
        int pixel;
    };
    // Halves go towards plus infinity, as floor(v + 0.5) does: 2.5 gives 3, -0.5 gives 0 and -1.5
    // gives -1. Rounding halves away from zero would give -1 and -2 for the last two.
    const Case cases[] = {{0.0f, 0}, {0.5f, 1}, {0.49f, 0}, {-0.5f, 0}, {-0.51f, -1},
                          {-1.5f, -1}, {2.5f, 3}, {799.6f, 800}, {-40.0f, -40}};
    for (const Case& c : cases) {
        // Only x is held against the table. For y the expected value comes from RoundToPixel, so
        // this line shows that the second coordinate follows the same rule with the opposite sign.
        EXPECT_EQ(ToPixel(c.v, -c.v), (Point{c.pixel, RoundToPixel(-c.v)})) << c.v;
        EXPECT_EQ(ToPixel(Vec2f{c.v, 0.0f}).x, c.pixel) << c.v;
    }
}

TEST(GeometryTest, PositionsFarOutOrNotANumberStayConvertible) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float v;
        int pixel;
    };
    // An int ends at 2147483647, so casting 3e9 or an infinity directly would be undefined; such
    // values stop at kFarPixel with their sign, and NaN becomes 0. Floats just below 2^30 lie 64
    // apart, which is why 1073741000 is stored as 1073740992.
    const Case cases[] = {{1e20f, kFarPixel},   {-1e20f, -kFarPixel}, {inf, kFarPixel},
                          {-inf, -kFarPixel},   {std::nanf(""), 0},   {3e9f, kFarPixel},
                          {1073741000.0f, 1073740992}};  // the nearest float, still inside
    for (const Case& c : cases) EXPECT_EQ(RoundToPixel(c.v), c.pixel) << c.v;
}

// A setting of 3e9 made its float-to-int cast undefined; a sum of an int
// position and an int offset overflowed. Both are held within kFarPixel.
TEST(GeometryTest, SettingsAndOffsetSumsConvertWithoutOverflow) {
    const float inf = std::numeric_limits<float>::infinity();
    struct FloatCase {
        float v;
        int truncated;
    };
    // Inside the range the fraction is cut towards zero, so -2.7 gives -2, where RoundToPixel
    // would give -3.
    const FloatCase floats[] = {{3e9f, kFarPixel}, {-3e9f, -kFarPixel}, {inf, kFarPixel}, {std::nanf(""), 0},
                                {2.7f, 2},         {-2.7f, -2},         {-0.5f, 0}};
    for (const FloatCase& c : floats) EXPECT_EQ(TruncateToInt(c.v), c.truncated) << c.v;
    // The type is long long so that the sum, 4294967294, exists before ClampToFar sees it. Added
    // as ints, the two values would overflow before the call.
    const long long intMax = std::numeric_limits<int>::max();
    EXPECT_EQ(ClampToFar(intMax + intMax), kFarPixel);
    EXPECT_EQ(ClampToFar(-intMax - intMax), -kFarPixel);
    EXPECT_EQ(ClampToFar(-1234), -1234);
}

TEST(RandomizerTest, DrawsLieIn0To32767AndASeedRepeatsTheSequence) {
    // Starting without singletons keeps the state of earlier tests out. The call at the end ends
    // the life of the instance, so the reference must not be used after it.
    DestroyAllSingletons();
    Randomizer& random = Randomizer::Instance();
    random.Seed(1234);
    std::vector<int> first;
    std::set<int> distinct;
    // An even spread of 20000 draws over 32768 values hits about 15000 different ones, so the
    // bound of 10000 below leaves room and still catches a generator with a much smaller range.
    for (int i = 0; i < 20000; ++i) {
        int r = random.Rand();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 32767);
        if (i < 50) first.push_back(r);
        distinct.insert(r);
    }
    EXPECT_GT(distinct.size(), 10000u) << "the whole range is used";
    random.Seed(1234);
    // The free function has to draw from the same instance, or it would not repeat what the member
    // function gave after the same seed.
    for (int expected : first) EXPECT_EQ(rand32767(), expected);
    DestroyAllSingletons();
}

TEST(RandomizerTest, ReplayedDrawsComeFirstAndLeaveTheGeneratorWhereItWas) {
    DestroyAllSingletons();
    Randomizer& random = Randomizer::Instance();
    random.Seed(77);
    const int a = random.Rand();
    const int b = random.Rand();
    // The same seed again, so a and b are what the generator itself gives next. If replayed draws
    // also advanced it, the two draws after the replay would be its third and fourth.
    random.Seed(77);
    random.ReplayForTests({5, 32767});
    EXPECT_EQ(random.Rand(), 5);
    EXPECT_EQ(random.Rand(), 32767);
    EXPECT_EQ(random.PendingReplays(), 0u);
    EXPECT_EQ(random.Rand(), a);
    EXPECT_EQ(random.Rand(), b);
    DestroyAllSingletons();
}

TEST(RandomizerTest, AFractionTakesThirtyBitsFromTwoDraws) {
    DestroyAllSingletons();
    Randomizer& random = Randomizer::Instance();
    // The first draw of a pair supplies the high 15 bits and the second the low 15, so the result
    // is (first * 32768 + second) / 2^30. The pair 1, 0 gives 1/32768 and the pair 0, 1 gives
    // 1/2^30; the results are exact in a double.
    random.ReplayForTests({0, 0, 32767, 32767, 1, 0, 0, 1});
    EXPECT_EQ(random.RandUnit(), 0.0);
    EXPECT_EQ(random.RandUnit(), 1.0 - 1.0 / 1073741824.0) << "never 1";
    EXPECT_EQ(random.RandUnit(), 1.0 / 32768.0);
    EXPECT_EQ(random.RandUnit(), 1.0 / 1073741824.0);
    DestroyAllSingletons();
}

// A chance given per 1/50 s, for a step of any length: the setting's value at
// 1/50 s, and steps that add up to a frame have the frame's chance together.
TEST(PerSecondTest, AChancePerFrameBecomesTheSameHazardForAnyStep) {
    EXPECT_NEAR(per_second::ChanceInStep(0.002, 0.02f), 0.002, 1e-9);
    EXPECT_EQ(per_second::ChanceInStep(0.3, 0.0f), 0.0);
    EXPECT_EQ(per_second::ChanceInStep(0.0, 1.0f), 0.0);
    EXPECT_EQ(per_second::ChanceInStep(1.0, 0.001f), 1.0);
    EXPECT_EQ(per_second::ChanceInStep(2.5, 0.001f), 1.0) << "a setting past 1000 per mill is a certainty";
    for (double rate : {60.0, 75.0, 120.0, 144.0, 240.0}) {
        const float dt = static_cast<float>(1.0 / rate);
        // A step misses with 0.95^(50 * dt), so at 144 steps a second the misses multiply to
        // 0.95^50, about 0.077. Scaling the chance in proportion to dt would give about 0.080. The
        // tolerance covers dt being a float.
        const double missEachStep = 1.0 - per_second::ChanceInStep(0.05, dt);
        // Over one second the misses multiply to those of 50 frames.
        EXPECT_NEAR(std::pow(missEachStep, rate), std::pow(0.95, 50.0), 1e-5) << rate;
    }
}

TEST(PerSecondTest, ATimerKeepsOnlyThePartOfThisStepAfterItBecameDue) {
    struct Case {
        float overdue, dt, period, kept;
    };
    // A remainder larger than dt is dropped, as 0.03 is against 0.02, while one equal to dt is
    // kept whole. A remainder of 1.5 with a period of 1 is dropped entirely and not reduced to
    // 0.5.
    const Case cases[] = {
        {0.004f, 0.0069f, 2.0f, 0.004f},  // due within this step
        {0.0069f, 0.0069f, 2.0f, 0.0069f},
        {0.0f, 0.02f, 1.0f, 0.0f},        // due just now
        {0.03f, 0.02f, 2.0f, 0.0f},       // due in an earlier step: it waited for something else
        {1.5f, 3.0f, 1.0f, 0.0f},         // a long step past a whole further period
        {0.5f, 3.0f, 1.0f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(per_second::CarryPastDue(c.overdue, c.dt, c.period), c.kept) << c.overdue << " " << c.dt;
}

struct Counted : Singleton<Counted> {
    Counted() { ++built; }
    ~Counted() override { ++destroyed; }
    // The counters are static, so they outlive the instance and can be read after its destructor
    // has run.
    static inline int built = 0;
    static inline int destroyed = 0;
};

TEST(SingletonTest, OneInstanceUntilTheTestWorldIsDestroyed) {
    DestroyAllSingletons();
    // Reset only after the destruction above, which could itself have counted an instance left by
    // earlier code.
    Counted::built = Counted::destroyed = 0;
    EXPECT_FALSE(Counted::Exists());
    Counted& first = Counted::Instance();
    EXPECT_EQ(&Counted::Instance(), &first);
    EXPECT_EQ(Counted::built, 1);
    DestroyAllSingletons();
    EXPECT_EQ(Counted::destroyed, 1);
    EXPECT_FALSE(Counted::Exists());
    // The reference taken earlier is dead by now. The count is checked and not the address, since
    // a new object may land where the old one was.
    Counted::Instance();
    EXPECT_EQ(Counted::built, 2) << "built anew on the next access";
    DestroyAllSingletons();
}

}  // namespace
