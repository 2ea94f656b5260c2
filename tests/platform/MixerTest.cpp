#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/Mixer.h"

using platform::Mixer;
using platform::PcmFormat;
using platform::SoundBuffer;

namespace {

constexpr uint32_t kAllCaps = platform::BUFFER_CAN_VOLUME | platform::BUFFER_CAN_FREQUENCY;

PcmFormat Format(int rate, int bits, int channels) {
    PcmFormat f;
    f.samplesPerSecond = rate;
    f.bitsPerSample = bits;
    f.channels = channels;
    return f;
}

// A buffer filled with the given bytes through a lock, as the game fills one.
std::unique_ptr<SoundBuffer> Filled(Mixer& mixer, const PcmFormat& format, const std::vector<uint8_t>& bytes,
                                    uint32_t caps = kAllCaps) {
    auto buffer = mixer.CreateBuffer(format, static_cast<uint32_t>(bytes.size()), caps);
    EXPECT_NE(buffer, nullptr);
    if (!buffer) return buffer;
    void *r1, *r2;
    uint32_t b1, b2;
    EXPECT_TRUE(buffer->Lock(0, static_cast<uint32_t>(bytes.size()), r1, b1, r2, b2));
    EXPECT_EQ(b1, bytes.size());
    EXPECT_EQ(b2, 0u);
    std::memcpy(r1, bytes.data(), b1);
    EXPECT_TRUE(buffer->Unlock());
    return buffer;
}

std::vector<uint8_t> Pcm16(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> bytes(samples.size() * 2);
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    return bytes;
}

std::vector<int16_t> MixFrames(Mixer& mixer, int frames) {
    std::vector<int16_t> out(static_cast<size_t>(frames) * mixer.OutputChannels(), 12345);
    mixer.Mix(out.data(), frames);
    return out;
}

}  // namespace

TEST(MixerTest, FullVolumeAtTheOutputRateCopiesSamplesExactly) {
    Mixer mixer(22050, 1);
    const std::vector<int16_t> samples = {1000, -2000, 30000, -32768, 32767};
    auto buffer = Filled(mixer, Format(22050, 16, 1), Pcm16(samples));
    buffer->Play(false);
    const auto out = MixFrames(mixer, 7);
    EXPECT_EQ(out, (std::vector<int16_t>{1000, -2000, 30000, -32768, 32767, 0, 0}));
    EXPECT_FALSE(buffer->IsPlaying());
}

TEST(MixerTest, VolumeIsHundredthsOfADecibel) {
    struct Case {
        long volume;
        double gain;
    };
    for (const Case& c : {Case{0, 1.0}, Case{-600, std::pow(10.0, -0.3)}, Case{-2000, 0.1}, Case{-10000, 0.0}}) {
        SCOPED_TRACE(c.volume);
        Mixer mixer(22050, 1);
        const std::vector<int16_t> samples = {20000, -20000, 12345, -1};
        auto buffer = Filled(mixer, Format(22050, 16, 1), Pcm16(samples));
        ASSERT_TRUE(buffer->SetVolume(c.volume));
        EXPECT_EQ(buffer->GetVolume(), c.volume);
        buffer->Play(false);
        const auto out = MixFrames(mixer, 4);
        for (size_t i = 0; i < samples.size(); ++i) EXPECT_NEAR(out[i], samples[i] * c.gain, 1.0) << i;
    }
    // -600 is the game's "half as loud": about 0.501 of the amplitude.
    EXPECT_NEAR(std::pow(10.0, -600 / 2000.0), 0.501, 0.001);
}

// The player's music and effects volumes: a linear gain per group, on top of
// each buffer's own volume; a buffer is an effect until told otherwise.
TEST(MixerTest, EachGroupHasItsOwnLinearGain) {
    Mixer mixer(22050, 1);
    auto effect = Filled(mixer, Format(22050, 16, 1), Pcm16({10000, 10000}));
    auto music = Filled(mixer, Format(22050, 16, 1), Pcm16({0, 0, 20000, 20000}));
    music->SetGroup(platform::MixGroup::Music);
    ASSERT_TRUE(effect->SetVolume(-600));  // about half
    mixer.SetGroupGain(platform::MixGroup::Effects, 0.3f);
    mixer.SetGroupGain(platform::MixGroup::Music, 0.7f);
    effect->Play(false);
    music->Play(false);
    const auto out = MixFrames(mixer, 4);
    EXPECT_NEAR(out[0], 10000 * std::pow(10.0, -0.3) * 0.3, 1.0);
    EXPECT_NEAR(out[2], 20000 * 0.7, 1.0);
    mixer.SetGroupGain(platform::MixGroup::Music, 7.0f);
    EXPECT_EQ(mixer.GroupGain(platform::MixGroup::Music), 1.0f) << "never louder than full";
    mixer.SetGroupGain(platform::MixGroup::Effects, -1.0f);
    EXPECT_EQ(mixer.GroupGain(platform::MixGroup::Effects), 0.0f);
}

TEST(MixerTest, EightBitSamplesAreUnsignedAndAMonoSourceFeedsBothSides) {
    Mixer mixer(22050, 2);
    auto buffer = Filled(mixer, Format(22050, 8, 1), {0x80, 0xFF, 0x00, 0x81});
    buffer->Play(false);
    const auto out = MixFrames(mixer, 4);
    EXPECT_EQ(out, (std::vector<int16_t>{0, 0, 32512, 32512, -32768, -32768, 256, 256}));
}

TEST(MixerTest, StereoSourceOnAMonoOutputIsAveraged) {
    Mixer mixer(22050, 1);
    auto buffer = Filled(mixer, Format(22050, 16, 2), Pcm16({1000, 3000, -4000, 0}));
    buffer->Play(false);
    const auto out = MixFrames(mixer, 2);
    EXPECT_EQ(out, (std::vector<int16_t>{2000, -2000}));
}

TEST(MixerTest, SumsSaturateInsteadOfWrapping) {
    Mixer mixer(22050, 1);
    auto a = Filled(mixer, Format(22050, 16, 1), Pcm16({30000, -30000, 100}));
    auto b = Filled(mixer, Format(22050, 16, 1), Pcm16({30000, -30000, -300}));
    a->Play(false);
    b->Play(false);
    const auto out = MixFrames(mixer, 3);
    EXPECT_EQ(out, (std::vector<int16_t>{32767, -32768, -200}));
}

TEST(MixerTest, LoopedBufferWrapsAndKeepsPlaying) {
    Mixer mixer(22050, 1);
    auto buffer = Filled(mixer, Format(22050, 16, 1), Pcm16({1, 2, 3}));
    buffer->Play(true);
    const auto out = MixFrames(mixer, 8);
    EXPECT_EQ(out, (std::vector<int16_t>{1, 2, 3, 1, 2, 3, 1, 2}));
    EXPECT_TRUE(buffer->IsPlaying());
    buffer->Stop();
    EXPECT_FALSE(buffer->IsPlaying());
    EXPECT_EQ(MixFrames(mixer, 2), (std::vector<int16_t>{0, 0}));
}

TEST(MixerTest, PlayCursorAdvancesWithTheOutput) {
    Mixer mixer(22050, 2);
    auto buffer = mixer.CreateBuffer(Format(22050, 16, 2), 400, kAllCaps);  // 100 frames
    ASSERT_NE(buffer, nullptr);
    uint32_t play = 99, write = 99;
    buffer->GetCursors(play, write);
    EXPECT_EQ(play, 0u);
    buffer->Play(true);
    MixFrames(mixer, 10);
    buffer->GetCursors(play, write);
    EXPECT_EQ(play, 40u);
    EXPECT_GT(write, play);
    EXPECT_EQ(write % 4, 0u);
    MixFrames(mixer, 95);  // 105 frames in all: wrapped to frame 5
    buffer->GetCursors(play, write);
    EXPECT_EQ(play, 20u);
    buffer->SetCurrentPosition(0);
    buffer->GetCursors(play, write);
    EXPECT_EQ(play, 0u);
}

TEST(MixerTest, HalfRateBufferAdvancesHalfAsFastAndInterpolates) {
    Mixer mixer(22050, 1);
    auto buffer = Filled(mixer, Format(11025, 16, 1), Pcm16({0, 1000, 2000, 3000}));
    buffer->Play(false);
    EXPECT_EQ(MixFrames(mixer, 4), (std::vector<int16_t>{0, 500, 1000, 1500}));
    uint32_t play, write;
    buffer->GetCursors(play, write);
    EXPECT_EQ(play, 4u);  // frame 2
    ASSERT_TRUE(buffer->SetFrequency(22050));
    EXPECT_EQ(MixFrames(mixer, 3), (std::vector<int16_t>{2000, 3000, 0}));
}

TEST(MixerTest, LockWrapsIntoTwoRegions) {
    Mixer mixer(22050, 1);
    auto buffer = mixer.CreateBuffer(Format(22050, 16, 1), 8, kAllCaps);  // 4 frames
    ASSERT_NE(buffer, nullptr);
    void *r1, *r2;
    uint32_t b1, b2;
    ASSERT_TRUE(buffer->Lock(6, 6, r1, b1, r2, b2));
    EXPECT_EQ(b1, 2u);
    EXPECT_EQ(b2, 4u);
    ASSERT_NE(r2, nullptr);
    const int16_t tail = 700;
    const int16_t head[2] = {500, 600};
    std::memcpy(r1, &tail, 2);
    std::memcpy(r2, head, 4);
    // One lock at a time.
    void *x1, *x2;
    uint32_t y1, y2;
    EXPECT_FALSE(buffer->Lock(0, 2, x1, y1, x2, y2));
    ASSERT_TRUE(buffer->Unlock());
    EXPECT_FALSE(buffer->Unlock());
    buffer->Play(false);
    EXPECT_EQ(MixFrames(mixer, 4), (std::vector<int16_t>{500, 600, 0, 700}));
}

TEST(MixerTest, RefusesBadLocksFormatsAndMissingCapabilities) {
    Mixer mixer(22050, 1);
    EXPECT_EQ(mixer.CreateBuffer(Format(22050, 32, 1), 64, 0), nullptr);
    EXPECT_EQ(mixer.CreateBuffer(Format(22050, 16, 3), 64, 0), nullptr);
    EXPECT_EQ(mixer.CreateBuffer(Format(0, 16, 1), 64, 0), nullptr);
    EXPECT_EQ(mixer.CreateBuffer(Format(22050, 16, 2), 2, 0), nullptr);

    auto buffer = mixer.CreateBuffer(Format(22050, 16, 1), 16, 0);
    ASSERT_NE(buffer, nullptr);
    void *r1, *r2;
    uint32_t b1, b2;
    EXPECT_FALSE(buffer->Lock(16, 1, r1, b1, r2, b2));
    EXPECT_FALSE(buffer->Lock(0, 17, r1, b1, r2, b2));
    EXPECT_FALSE(buffer->Lock(0, 0, r1, b1, r2, b2));
    EXPECT_FALSE(buffer->SetVolume(-100));
    EXPECT_FALSE(buffer->SetFrequency(11025));
    EXPECT_EQ(buffer->GetFrequency(), 22050u);

    auto capable = mixer.CreateBuffer(Format(22050, 16, 1), 16, kAllCaps);
    ASSERT_TRUE(capable->SetVolume(-20000));
    EXPECT_EQ(capable->GetVolume(), -10000);
    ASSERT_TRUE(capable->SetVolume(50));
    EXPECT_EQ(capable->GetVolume(), 0);
}

TEST(MixerTest, DestroyedBufferLeavesTheMix) {
    Mixer mixer(22050, 1);
    auto a = Filled(mixer, Format(22050, 16, 1), Pcm16({100, 100}));
    auto b = Filled(mixer, Format(22050, 16, 1), Pcm16({7, 7}));
    a->Play(true);
    b->Play(true);
    a.reset();
    EXPECT_EQ(MixFrames(mixer, 2), (std::vector<int16_t>{7, 7}));
}
