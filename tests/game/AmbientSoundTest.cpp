// The ambient loops as a player hears them while a level runs: the river by
// rows to the nearest river area, the traffic (and the tunnel's hum) by the
// distance to the nearest vehicle, the insects by the squared distance to
// the nearest one. Each case compares what the mixer plays after the Game
// set the volumes with the same loops set by hand to the designed factors,
// so the test holds whatever law turns a factor into loudness.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "insects/Insect.h"
#include "objects/TrackObjectFactory.h"
#include "sound/SoundEngine.h"
#include "support/SoundProbe.h"
#include "world/WorldFixture.h"

namespace {

const char* const kLoops[] = {"SOUND_AMBIENT_RIVER", "SOUND_AMBIENT_ROAD", "SOUND_AMBIENT_ROAD_UNDERGROUND",
                              "SOUND_AMBIENT_INSECTS"};

// Level 0 of the world fixture: a road area (lanes on rows 1 and 2), a river
// area (rows 4, 5) and an underground road (rows 7, 8).
class AmbientSoundTest : public worldtest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Configure("smallCarObjectWidth 100\nsmallCarObjectHeight 50\n");
        BuildLevel();
    }

public:
    void CarOn(size_t area, float x) { Place(Track(area, 0), TrackObjectFactory::MakeRoadObject(TK_SMALL_CAR), x); }

    void InsectAt(float x, float y) {
        auto insect = std::make_unique<Insect>();
        insect->x = x;
        insect->y = y;
        game().insects.push_back(std::move(insect));
    }
};

struct AmbientCase {
    const char* scene;
    float frogY;
    std::function<void(AmbientSoundTest&)> arrange;
    // The designed factors: 40 / (rows + 40), 3000 / (distance + 3000), 20000 / (distance² + 20000).
    double river, road, underground, insects;
};

TEST_F(AmbientSoundTest, EachLoopIsAsLoudAsTheDistanceToItsSourceSays) {
    testsupport::SoundProbe probe(env.machine, env.dataDir, {}, {std::begin(kLoops), std::end(kLoops)});
    const AmbientCase cases[] = {
        {"on the start strip, four rows below the river", 37.0f, [](AmbientSoundTest&) {}, 40.0 / 44.0, 0.0, 0.0, 0.0},
        {"on a river lane", 337.0f, [](AmbientSoundTest&) {}, 1.0, 0.0, 0.0, 0.0},
        {"a car on the lane below", 187.0f, [](AmbientSoundTest& t) { t.CarOn(0, 420.0f); }, 40.0 / 42.0,
         3000.0 / 3075.0, 0.0, 0.0},
        {"a car in the tunnel, 300 to the side and a row up", 487.0f, [](AmbientSoundTest& t) { t.CarOn(2, 720.0f); },
         40.0 / 41.0, 3000.0 / (std::sqrt(300.0 * 300.0 + 75.0 * 75.0) + 3000.0),
         3000.0 / (std::sqrt(300.0 * 300.0 + 75.0 * 75.0) + 3000.0), 0.0},
        {"an insect 50 away", 37.0f, [](AmbientSoundTest& t) { t.InsectAt(450.0f, 77.0f); }, 40.0 / 44.0, 0.0, 0.0,
         20000.0 / 22500.0},
        {"the nearer of two insects", 37.0f,
         [](AmbientSoundTest& t) {
             t.InsectAt(420.0f, 337.0f);
             t.InsectAt(400.0f, 37.0f);
         },
         40.0 / 44.0, 0.0, 0.0, 20000.0 / 20400.0},
    };
    for (const AmbientCase& c : cases) {
        SCOPED_TRACE(c.scene);
        for (Area& area : game().areas)
            for (ObjectTrack& track : area.tracks) track.objects.clear();
        game().insects.clear();
        c.arrange(*this);
        PutFrog(420.0f, c.frogY);

        game().UpdateAmbientSounds(false);
        const std::map<std::string, double> played = probe.Loudness();
        const double designed[] = {c.river, c.road, c.underground, c.insects};
        for (size_t i = 0; i < std::size(kLoops); ++i) SoundEngine::Instance().SetVolume(kLoops[i], designed[i]);
        const std::map<std::string, double> expected = probe.Loudness();
        // One mixer plays both, so they agree far closer than the 2.5 % by
        // which one row more changes the river's factor.
        for (size_t i = 0; i < std::size(kLoops); ++i) {
            const double want = expected.at(kLoops[i]);
            EXPECT_NEAR(played.at(kLoops[i]), want, 0.001 + 0.004 * want)
                << kLoops[i] << " should sound as at volume " << designed[i];
        }
    }
    game().UpdateAmbientSounds(true);
    for (const auto& [label, loudness] : probe.Loudness()) EXPECT_LT(loudness, 0.001) << label << " stops";
}

}  // namespace
