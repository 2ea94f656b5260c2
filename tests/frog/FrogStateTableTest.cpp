// The frog's state table, row by row: sprite label, entry sounds, leaving the
// ride, offset keys and what the state does when its animation is over.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/Labels.h"
#include "frog/FrogTestFixture.h"
#include "sound/SoundEngine.h"

namespace {

// Every sound the frog can start on entering a state.
const char* const kFrogSounds[] = {
    "SOUND_FROG_MOVE",
    "SOUND_FROG_JUMP",
    "SOUND_FROG_PIERCED",
    "SOUND_FROG_KNOCKED_OVER",
    "SOUND_FROG_DROWN",
    "SOUND_LEVEL_FINISHED",
    "SOUND_LEVEL_FINISHED_FULL_LEVEL",
    "SOUND_TRUCK_BREAK",
    "SOUND_FROG_KILL_AQUARIUM",
    "SOUND_FROG_KILL_CEMENT_MIXER",
    "SOUND_FROG_KILL_CHEZ_FRED",
    "SOUND_FROG_KILL_ELECTRIC",
    "SOUND_FROG_KILL_GARBAGE",
    "SOUND_FROG_KILL_BOX_DROWN",
    "SOUND_FROG_KILL_BOX_BOMB",
    "SOUND_FROG_KILL_BOX_HAMMER",
    "SOUND_FROG_KILL_BOX_RED_BUTTON",
    "SOUND_FROG_KILL_PIRANHA",
    "SOUND_FROG_IDLE",
};

// A second of silence as a 16-bit mono WAVE file: long enough never to end
// while nobody pumps the headless mixer.
std::string SilentWave() {
    const uint32_t frames = 22050;
    const uint32_t dataBytes = frames * 2;
    std::string bytes;
    // WAVE numbers are stored low byte first, whatever the byte order of the machine: 44100, or
    // 0xAC44, becomes 44 AC 00 00.
    auto put32 = [&bytes](uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto put16 = [&bytes](uint16_t v) {
        bytes.push_back(static_cast<char>(v & 0xFF));
        bytes.push_back(static_cast<char>(v >> 8));
    };
    bytes += "RIFF";
    // The size counts what follows this field: 4 bytes of WAVE, 24 of the format chunk and 8 of
    // the data header make 36, plus 44100 bytes of samples.
    put32(36 + dataBytes);
    bytes += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(1);
    // The rate, the bytes per second and the bytes per frame must agree: 22050 frames of 2 bytes
    // are 44100 bytes per second, so the data lasts one second.
    put32(22050);
    put32(44100);
    put16(2);
    put16(16);
    bytes += "data";
    put32(dataBytes);
    bytes.append(dataBytes, '\0');
    return bytes;
}

// Runs the frog against the real sound engine, with a silent file behind each label, so a test can
// ask what is playing. A test calls Enter to bring the frog into a state from a known start, then
// looks at the frog, the trunk and PlayingSounds.
class FrogStateTableTest : public frogtest::FrogTest {
protected:
    void SetUp() override {
        FrogTest::SetUp();
        SoundEngine& sound = SoundEngine::Instance();
        // A failed ASSERT in SetUp keeps the test body from running, so no test mistakes a dead
        // sound engine for silence.
        ASSERT_TRUE(sound.Init());
        sound.enabled = true;
        const std::string wave = SilentWave();
        for (const char* label : kFrogSounds) {
            const std::string file = MakeLabel(label) + ".wav";
            env.WriteDataFile(file, wave);
            ASSERT_TRUE(sound.CreateSfx(MakeLabel(label), "data\\" + file, 0, false)) << label;
        }
        trunk = PlaceOn(7, TK_TRUNK, 420.0f);
    }

    // Every state offset key gets its own value: X = state number, Y = 100 + it.
    std::string ExtraConfig() const override {
        // A state numbered 5 would get the lines OffsetX 5 and OffsetY 105 under its key. As no
        // two states share a number, a key wired to the wrong state shows up as a wrong offset.
        std::string lines;
        for (const auto& [key, state] : OffsetKeys()) {
            lines += key + "OffsetX " + std::to_string(state) + "\n";
            lines += key + "OffsetY " + std::to_string(100 + state) + "\n";
        }
        return lines;
    }

    // Both the config text and the expected offsets come from this list, so a new key belongs here
    // once. States left out of it are expected to keep the default offset.
    static std::vector<std::pair<std::string, int>> OffsetKeys() {
        return {{"frogmoveleft", FS_MOVE_LEFT},
                {"frogmoveright", FS_MOVE_RIGHT},
                {"frogmoveup", FS_MOVE_UP},
                {"frogmovedown", FS_MOVE_DOWN},
                {"frogmovedowntruckdown", FS_MOVE_DOWN_TRUCK_DOWN},
                {"frogmoveuptruckup", FS_MOVE_UP_TRUCK_UP},
                {"frogmoveuptruckdown", FS_MOVE_UP_TRUCK_DOWN},
                {"frogrocketjump", FS_ROCKET_JUMP},
                {"frogrocketjumpboarding", FS_ROCKET_JUMP_BOARDING},
                {"frogcatchinsect", FS_CATCH_INSECT},
                {"frogpierced", FS_PIERCED},
                {"frogknockedover", FS_KNOCKED_OVER},
                {"frogdrown", FS_DROWN},
                {"frogfinish", FS_FINISH},
                {"frogingoal", FS_IN_GOAL},
                {"frogkillboxdrown", FS_KILL_BOX_DROWN},
                {"frogkillboxbomb", FS_KILL_BOX_BOMB},
                {"frogkillboxhammer", FS_KILL_BOX_HAMMER},
                {"frogkillboxredbutton", FS_KILL_BOX_RED_BUTTON},
                {"frogkillpiranha", FS_KILL_PIRANHA}};
    }

    // Since a started sound does not run out here, this gives everything from kFrogSounds started
    // since the last StopSounds, unless the frog stopped it itself. A sound missing from that
    // array goes unnoticed.
    std::set<std::string> PlayingSounds() {
        std::set<std::string> playing;
        for (const char* label : kFrogSounds) {
            if (SoundEngine::Instance().IsPlaying(label)) playing.insert(label);
        }
        return playing;
    }

    void StopSounds() {
        for (const char* label : kFrogSounds) SoundEngine::Instance().Stop(label);
    }

    // The idle frog riding the trunk, silent, then entering `s`.
    void Enter(int s) {
        // The order matters: Ride puts the frog back on the trunk after whatever the last state
        // did, StopSounds then removes what is still playing, and what is heard afterwards belongs
        // to entering the new state.
        Ride(trunk, 420.0f);
        StopSounds();
        frog().SetState(s);
    }

    TrackObject* trunk = nullptr;
};

// The sounds are the complete set expected on entry, so an extra sound fails a row just as a
// missing one does.
struct StateRow {
    int state;
    const char* label;
    std::set<std::string> sounds;
    bool leavesRide;
};

TEST_F(FrogStateTableTest, EachStateShowsItsSpritePlaysItsSoundsAndLeavesTheRideForVerticalJumps) {
    const std::string move = "SOUND_FROG_MOVE";
    const std::string jump = "SOUND_FROG_JUMP";
    const std::string brake = "SOUND_TRUCK_BREAK";
    const StateRow rows[] = {
        {FS_MOVE_LEFT, "FROG_MOVE_LEFT", {move}, false},
        {FS_MOVE_RIGHT, "FROG_MOVE_RIGHT", {move}, false},
        {FS_MOVE_UP, "FROG_MOVE_UP", {move}, true},
        {FS_MOVE_DOWN, "FROG_MOVE_DOWN", {move}, true},
        {FS_MOVE_DOWN_TRUCK_DOWN, "FROG_MOVE_DOWN_TRUCK_DOWN", {move}, true},
        {FS_MOVE_UP_TRUCK_UP, "FROG_MOVE_UP_TRUCK_UP", {move}, true},
        {FS_MOVE_UP_TRUCK_DOWN, "FROG_MOVE_UP_TRUCK_DOWN", {move}, true},
        {FS_ROCKET_JUMP, "FROG_ROCKET_JUMP", {jump}, true},
        {FS_ROCKET_JUMP_BOARDING, "FROG_ROCKET_JUMP_BOARDING", {jump}, true},
        {FS_CATCH_INSECT, "FROG_CATCH_INSECT", {}, false},
        {FS_PIERCED, "FROG_PIERCED", {"SOUND_FROG_PIERCED"}, false},
        {FS_KNOCKED_OVER, "FROG_KNOCKED_OVER", {"SOUND_FROG_KNOCKED_OVER"}, false},
        {FS_DROWN, "FROG_DROWN", {"SOUND_FROG_DROWN"}, false},
        {FS_FINISH, "FROG_FINISH", {"SOUND_LEVEL_FINISHED"}, false},
        {FS_IN_GOAL, "FROG_IN_GOAL", {}, false},
        // Without a truck to ride the truck kills show nothing.
        {FS_KILL_TRUCK_AQUARIUM, "INVISIBLE_OBJECT", {brake, "SOUND_FROG_KILL_AQUARIUM"}, false},
        {FS_KILL_TRUCK_CEMENT_MIXER, "INVISIBLE_OBJECT", {brake, "SOUND_FROG_KILL_CEMENT_MIXER"}, false},
        {FS_KILL_TRUCK_CHEZ_FRED, "INVISIBLE_OBJECT", {brake, "SOUND_FROG_KILL_CHEZ_FRED"}, false},
        {FS_KILL_TRUCK_ELECTRIC, "INVISIBLE_OBJECT", {brake, "SOUND_FROG_KILL_ELECTRIC"}, false},
        {FS_KILL_TRUCK_GARBAGE, "INVISIBLE_OBJECT", {brake, "SOUND_FROG_KILL_GARBAGE"}, false},
        {FS_KILL_BOX_DROWN, "FROG_KILL_BOX_DROWN", {}, false},
        {FS_KILL_BOX_BOMB, "FROG_KILL_BOX_BOMB", {"SOUND_FROG_KILL_BOX_BOMB"}, false},
        {FS_KILL_BOX_HAMMER, "FROG_KILL_BOX_HAMMER", {"SOUND_FROG_KILL_BOX_HAMMER"}, false},
        {FS_KILL_BOX_RED_BUTTON, "FROG_KILL_BOX_RED_BUTTON", {"SOUND_FROG_KILL_BOX_RED_BUTTON"}, false},
        {FS_KILL_PIRANHA, "FROG_KILL_PIRANHA", {"SOUND_FROG_KILL_PIRANHA"}, false},
        {FS_SHOW_DOWN_WAIT, "FROG_SHOW_DOWN_WAIT", {}, false},
        {FS_SHOW_DOWN_FINISH, "FROG_FINISH", {"SOUND_LEVEL_FINISHED_FULL_LEVEL"}, false},
    };
    // With no frogs left FS_FINISH plays the full level jingle instead, and its row below would
    // fail.
    ASSERT_GT(game().level.frogsLeft, 0);
    for (const StateRow& row : rows) {
        Enter(row.state);
        EXPECT_EQ(frog().GetSpriteLabel(), MakeLabel(row.label)) << row.state;
        EXPECT_EQ(PlayingSounds(), row.sounds) << row.state;
        EXPECT_EQ(frog().ride == nullptr, row.leavesRide) << row.state;
        // The ride is a link with two ends, the frog's pointer and the trunk's flag, and leaving
        // has to undo both.
        EXPECT_EQ(trunk->frogOn, !row.leavesRide) << row.state;
    }
}

TEST_F(FrogStateTableTest, TheLastFrogOfALevelFinishesWithTheFullLevelJingle) {
    game().level.frogsLeft = 0;
    Enter(FS_FINISH);
    EXPECT_EQ(PlayingSounds(), (std::set<std::string>{"SOUND_LEVEL_FINISHED_FULL_LEVEL"}));
}

TEST_F(FrogStateTableTest, EnteringTheCurrentStateAgainPlaysNothing) {
    Enter(FS_PIERCED);
    // Without this the sound from the first entry would still be playing and hide whether the
    // second one started anything.
    StopSounds();
    frog().SetState(FS_PIERCED);
    EXPECT_TRUE(PlayingSounds().empty());
}

TEST_F(FrogStateTableTest, EveryNamedStateAddsItsOwnOffsetKeysToTheDefault) {
    std::set<int> named;
    for (const auto& [key, state] : OffsetKeys()) {
        named.insert(state);
        // States count from 1 and the array from 0, hence state - 1. The key's values are added to
        // the default of -20 and 30: state 5 would end at -15 and 135.
        EXPECT_EQ(frog().stateOffsets[static_cast<size_t>(state - 1)], (Point{-20 + state, 130 + state})) << key;
    }
    // This walks the states by number, so it needs FS_IDLE to FS_SHOW_DOWN_FINISH to be
    // consecutive and each of them to have an entry in stateOffsets.
    for (int s = FS_IDLE; s <= FS_SHOW_DOWN_FINISH; ++s) {
        if (named.count(s) == 0) {
            EXPECT_EQ(frog().stateOffsets[static_cast<size_t>(s - 1)], (Point{-20, 30})) << s;
        }
    }
}

struct EndRow {
    int state;
    int stateAfter;
    bool deathDone;
};

TEST_F(FrogStateTableTest, AtTheEndOfItsAnimationEachStateEndsItsOwnWay) {
    // The animations last 0.5 s; the box and truck waits end at once here
    // because neither a killing box nor a killing truck is there.
    const EndRow rows[] = {
        {FS_CATCH_INSECT, FS_IDLE, false},
        {FS_PIERCED, FS_IDLE, false},
        {FS_KNOCKED_OVER, FS_KNOCKED_OVER, true},
        {FS_DROWN, FS_DROWN, true},
        {FS_FINISH, FS_IN_GOAL, false},
        {FS_IN_GOAL, FS_IN_GOAL, false},
        {FS_KILL_BOX_DROWN, FS_KILL_BOX_DROWN, true},
        {FS_KILL_PIRANHA, FS_KILL_PIRANHA, true},
        {FS_SHOW_DOWN_WAIT, FS_SHOW_DOWN_FINISH, false},
        {FS_SHOW_DOWN_FINISH, FS_SHOW_DOWN_FINISH, false},
    };
    for (const EndRow& row : rows) {
        Enter(row.state);
        // Rows that end in death leave the flag set, so it is cleared by hand before the next
        // state is watched.
        frog().deathDone = false;
        frog().Update(0.45f);
        EXPECT_EQ(frog().state, row.state) << row.state << ": not over yet";
        EXPECT_FALSE(frog().deathDone) << row.state;
        // The two steps add up to 0.5 s, the exact length of the animation: reaching the end
        // already counts as over.
        frog().Update(0.05f);
        EXPECT_EQ(frog().state, row.stateAfter) << row.state;
        EXPECT_EQ(frog().deathDone, row.deathDone) << row.state;
    }
    // These deaths wait for the box or truck and not for the frog's own animation. With neither
    // there, even a tick of no length finishes them.
    for (int s : {FS_KILL_TRUCK_AQUARIUM, FS_KILL_TRUCK_GARBAGE, FS_KILL_BOX_BOMB, FS_KILL_BOX_RED_BUTTON}) {
        Enter(s);
        frog().deathDone = false;
        frog().Update(0.0f);
        EXPECT_TRUE(frog().deathDone) << s;
    }
}

TEST_F(FrogStateTableTest, ABoxDrownCroaksItsDrowningOnlyBetweenThreeQuartersAndOneSecond) {
    // At the usual 0.5 s the animation would be over before the croak is due, so this one lasts 2
    // s.
    worldtest::AddSprite("FROG_KILL_BOX_DROWN", 2.0f);
    Enter(FS_KILL_BOX_DROWN);
    // The clock reads 0.5, 0.75 and 0.8 s after these steps. At exactly 0.75 s it is still quiet,
    // so the lower limit itself is not part of the window.
    const std::pair<float, bool> steps[] = {{0.5f, false}, {0.25f, false}, {0.05f, true}};
    for (auto [dt, playing] : steps) {
        frog().Update(dt);
        EXPECT_EQ(SoundEngine::Instance().IsPlaying("SOUND_FROG_DROWN"), playing) << frog().stateTime;
    }
    // The croak begun at 0.8 s would otherwise still count as playing, and the check past the
    // window could not tell it from a new one.
    StopSounds();
    frog().Update(0.25f);  // 1.05 s: past the window
    EXPECT_FALSE(SoundEngine::Instance().IsPlaying("SOUND_FROG_DROWN"));
}

TEST_F(FrogStateTableTest, AnIdleFrogCroaksAndRestartsItsAnimationWithEachLoop) {
    Enter(FS_IDLE);
    frog().Update(0.1f);
    EXPECT_TRUE(SoundEngine::Instance().IsPlaying("SOUND_FROG_IDLE"));
    // The clock reaches 0.1 + 0.95 = 1.05 s, and one loop of 1 s is taken off. Resetting it to
    // zero instead would lose 0.05 s of the step.
    frog().Update(0.95f);
    EXPECT_NEAR(frog().stateTime, 0.05f, 1e-5f) << "a loop of the 1 s idle animation restarts its clock, "
                                                   "keeping the part of the step past its end";
    frog().CommandMoveUp();
    // The jump starts in this tick, not in the command call, so the croak can be checked only
    // afterwards.
    frog().Update(0.0f);
    ASSERT_EQ(frog().state, FS_MOVE_UP);
    EXPECT_FALSE(SoundEngine::Instance().IsPlaying("SOUND_FROG_IDLE")) << "a jump silences the croak";
}

}  // namespace
