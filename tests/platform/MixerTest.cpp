/*
 * Plays small buffers through the mixer and compares the 16-bit output with values worked out by
 * hand, or measures the level of a single frequency in it. Samples go in through a lock, are
 * scaled by the buffer's volume, pan and group, summed with headroom, and pass a limiter that
 * delays them by LatencyFrames. Most tests run the output at 22050 Hz, the bus rate, so samples
 * can be compared one by one without a resampler in between. Changes made while a buffer plays are
 * ramped, which is why tests mix and throw away some frames before they read a settled level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/Mixer.h"

using platform::Mixer;
using platform::MixGroup;
using platform::PcmFormat;
using platform::SoundBuffer;

namespace {

// A buffer created without these flags refuses SetVolume and SetFrequency, so the helper below
// asks for both unless told otherwise.
constexpr uint32_t kAllCaps = platform::BUFFER_CAN_VOLUME | platform::BUFFER_CAN_FREQUENCY;
constexpr double kPi = 3.14159265358979323846;

// The order is rate, bits, channels. All three are ints, so swapped arguments would still compile.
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
    // EXPECT_NE only records the failure and goes on, so this return is what keeps the lock below
    // from using a null pointer.
    if (!buffer) return buffer;
    void *r1, *r2;
    uint32_t b1, b2;
    // Locking the whole buffer from offset 0 cannot wrap, so all bytes lie in the first region and
    // one copy is enough.
    EXPECT_TRUE(buffer->Lock(0, static_cast<uint32_t>(bytes.size()), r1, b1, r2, b2));
    EXPECT_EQ(b1, bytes.size());
    EXPECT_EQ(b2, 0u);
    std::memcpy(r1, bytes.data(), b1);
    EXPECT_TRUE(buffer->Unlock());
    return buffer;
}

// Two bytes a sample in the machine's own byte order; stereo samples are given interleaved, left
// then right.
std::vector<uint8_t> Pcm16(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> bytes(samples.size() * 2);
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    return bytes;
}

// The phase starts at zero, so a buffer holding a whole number of periods loops without a seam.
std::vector<int16_t> Tone(int frames, int rate, double hz, double amplitude) {
    std::vector<int16_t> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        samples[static_cast<size_t>(i)] =
            static_cast<int16_t>(std::lround(amplitude * std::sin(2.0 * kPi * hz * i / rate)));
    return samples;
}

std::vector<int16_t> MixFrames(Mixer& mixer, int frames) {
    // Filled with a value that is not silence, so samples the mixer failed to write would show up
    // in the comparisons.
    std::vector<int16_t> out(static_cast<size_t>(frames) * mixer.OutputChannels(), 12345);
    mixer.Mix(out.data(), frames);
    return out;
}

// The output once the limiter's look-ahead has passed: frame 0 is the first
// frame of what was playing when the call began.
std::vector<int16_t> MixAfterLatency(Mixer& mixer, int frames) {
    // The latency is in frames but the vector holds samples, hence the factor of the channel
    // count.
    const size_t skip = static_cast<size_t>(mixer.LatencyFrames()) * mixer.OutputChannels();
    // Mixes the latency on top of the frames wanted, so that exactly that many remain after the
    // front is cut off. The buffers' play cursors move on by the larger number.
    std::vector<int16_t> out = MixFrames(mixer, frames + mixer.LatencyFrames());
    out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(skip));
    return out;
}

// Amplitude (full scale 1) of the `hz` component of one channel, through a
// Blackman-Harris window so that a loud tone does not leak into a quiet one
// far away.
double Amplitude(const std::vector<int16_t>& out, int channels, int channel, double hz, int rate) {
    const size_t frames = out.size() / static_cast<size_t>(channels);
    double re = 0.0, im = 0.0, windowSum = 0.0;
    for (size_t i = 0; i < frames; ++i) {
        const double x = 2.0 * kPi * static_cast<double>(i) / static_cast<double>(frames - 1);
        // The window is close to 0 at both ends and 1 in the middle (0.35875 + 0.48829 + 0.14128 +
        // 0.01168), so a tone that does not fit the length evenly causes no jump at the edges.
        const double w = 0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x);
        const double s = out[i * channels + channel] / 32768.0 * w;
        // Correlating with both cosine and sine makes the result independent of the tone's phase,
        // and so of any delay in the mixer.
        re += s * std::cos(2.0 * kPi * hz * static_cast<double>(i) / rate);
        im += s * std::sin(2.0 * kPi * hz * static_cast<double>(i) / rate);
        windowSum += w;
    }
    // Each correlation sees only half of a sine's amplitude, hence the 2; dividing by the window's
    // sum takes out its weight. A sine of amplitude 0.5 sums to 0.25 times windowSum and comes out
    // as 0.5 again.
    return 2.0 * std::sqrt(re * re + im * im) / windowSum;
}

// The floor keeps a ratio of zero away from the logarithm; it reads as -240 dB.
double Db(double ratio) { return 20.0 * std::log10(std::max(ratio, 1e-12)); }

// What the bus makes of full-volume samples: they sum 3 dB down.
std::vector<int16_t> AtHeadroom(std::vector<int16_t> samples, double gain = 1.0) {
    // Scales and rounds in one step, so that the results can be compared for equality: 20000
    // becomes 14142.
    for (int16_t& s : samples) s = static_cast<int16_t>(std::lround(s * gain * Mixer::kHeadroom));
    return samples;
}

}  // namespace

TEST(MixerTest, FullVolumeAtTheBusRatePlaysTheSamplesWithTheHeadroomOnly) {
    Mixer mixer(22050, 1);
    ASSERT_EQ(mixer.BusRate(), 22050);
    // Both ends of the 16-bit range are included. With the headroom they come to about 23170
    // either way, and the limiter has to let that through unchanged.
    const std::vector<int16_t> samples = {1000, -2000, 32767, -32768, 7};
    auto buffer = Filled(mixer, Format(22050, 16, 1), Pcm16(samples));
    buffer->Play(false);
    // Asks for two frames more than the buffer holds: they must be silent, and a buffer played
    // once must have stopped by itself.
    const auto out = MixAfterLatency(mixer, 7);
    EXPECT_EQ(out, AtHeadroom({1000, -2000, 32767, -32768, 7, 0, 0}));
    EXPECT_FALSE(buffer->IsPlaying());
}

TEST(MixerTest, VolumeIsHundredthsOfADecibel) {
    struct Case {
        long volume;
        double gain;
    };
    // The gain is 10 to the power of volume / 2000, so -600 gives about 0.501 and -2000 gives 0.1.
    // The lowest volume, -10000, is expected as silence.
    for (const Case& c : {Case{0, 1.0}, Case{-600, std::pow(10.0, -0.3)}, Case{-2000, 0.1}, Case{-10000, 0.0}}) {
        SCOPED_TRACE(c.volume);
        Mixer mixer(22050, 1);
        const std::vector<int16_t> samples = {20000, -20000, 12345, -1};
        auto buffer = Filled(mixer, Format(22050, 16, 1), Pcm16(samples));
        // Set before Play, the volume holds in full from the first frame; no ramp may show in the
        // samples compared below.
        ASSERT_TRUE(buffer->SetVolume(c.volume));
        EXPECT_EQ(buffer->GetVolume(), c.volume);
        buffer->Play(false);
        const auto out = MixAfterLatency(mixer, 4);
        for (size_t i = 0; i < samples.size(); ++i)
            EXPECT_NEAR(out[i], samples[i] * c.gain * Mixer::kHeadroom, 1.0) << i;
    }
}

TEST(MixerTest, EightBitSamplesAreUnsignedAndAMonoSourceSitsInTheCentre) {
    Mixer mixer(22050, 2);
    // 0x80 is the zero level, and one step is worth 256 in 16 bits: 0xC0 is 64 steps above it,
    // 16384, 0x40 the same below, and 0x81 a single step, 256.
    auto buffer = Filled(mixer, Format(22050, 8, 1), {0x80, 0xC0, 0x40, 0x81});
    buffer->Play(false);
    const auto out = MixAfterLatency(mixer, 4);
    // Centred by the pan law: each side at 1/sqrt(2) of the sample.
    const double side = std::sqrt(0.5) * Mixer::kHeadroom;
    const double expected[4] = {0.0, 16384 * side, -16384 * side, 256 * side};
    for (int f = 0; f < 4; ++f) {
        EXPECT_NEAR(out[2 * f], expected[f], 1.0) << f;
        EXPECT_EQ(out[2 * f], out[2 * f + 1]) << f;
    }
}

TEST(MixerTest, StereoSourceOnAMonoOutputIsAveraged) {
    Mixer mixer(22050, 1);
    // Each pair becomes one sample: (1000 + 3000) / 2 is 2000 and (-4000 + 0) / 2 is -2000.
    auto buffer = Filled(mixer, Format(22050, 16, 2), Pcm16({1000, 3000, -4000, 0}));
    buffer->Play(false);
    EXPECT_EQ(MixAfterLatency(mixer, 2), AtHeadroom({2000, -2000}));
}

TEST(MixerTest, PanFollowsTheConstantPowerLaw) {
    struct Case {
        float pan;
        double left;
        double right;
    };
    const double c = std::sqrt(0.5);
    // The pan from -1 to 1 maps to an angle from 0 to a quarter turn, with the cosine on the left
    // and the sine on the right: -0.5 gives pi/8, and 0 gives pi/4 with equal sides. 7.0 is out of
    // range and must act like 1.0.
    for (const Case& k :
         {Case{-1.0f, 1.0, 0.0}, Case{-0.5f, std::cos(kPi / 8), std::sin(kPi / 8)}, Case{0.0f, c, c},
          Case{0.5f, std::sin(kPi / 8), std::cos(kPi / 8)}, Case{1.0f, 0.0, 1.0}, Case{7.0f, 0.0, 1.0}}) {
        SCOPED_TRACE(k.pan);
        float left = -1.0f, right = -1.0f;
        platform::PanGains(k.pan, left, right);
        EXPECT_NEAR(left, k.left, 1e-6);
        EXPECT_NEAR(right, k.right, 1e-6);
        // The squares of both gains sum to 1, so a sound keeps its power wherever it is panned.
        EXPECT_NEAR(left * left + right * right, 1.0, 1e-6);

        // And through the mix: a steady mono tone lands on the sides by it.
        Mixer mixer(22050, 2);
        // At 441 Hz a period takes 50 frames, so 2200 frames hold 44 whole periods and the loop
        // adds no click to the measurement.
        auto buffer = Filled(mixer, Format(22050, 16, 1), Pcm16(Tone(2200, 22050, 441.0, 16000.0)));
        buffer->SetPan(k.pan);
        buffer->Play(true);
        MixFrames(mixer, 600);  // past the first ramp and the look-ahead
        const auto out = MixFrames(mixer, 2205);
        const double amplitude = 16000.0 / 32768.0 * Mixer::kHeadroom;
        EXPECT_NEAR(Amplitude(out, 2, 0, 441.0, 22050), amplitude * k.left, 0.002);
        EXPECT_NEAR(Amplitude(out, 2, 1, 441.0, 22050), amplitude * k.right, 0.002);
    }
}

TEST(MixerTest, AStereoSourceIsBalancedAndKeepsItsImageInTheCentre) {
    Mixer mixer(22050, 2);
    auto buffer = Filled(mixer, Format(22050, 16, 2), Pcm16({1000, -3000, 1000, -3000}));
    buffer->Play(true);
    // In the centre a stereo source passes at unity gain, unlike a mono one, which gets 1/sqrt(2)
    // on each side.
    EXPECT_EQ(MixAfterLatency(mixer, 2), AtHeadroom({1000, -3000, 1000, -3000}));
    buffer->SetPan(0.5f);
    // Lets the pan's ramp and the look-ahead run out. Both frames of the buffer are alike, so it
    // does not matter where in the loop the next frame falls.
    MixFrames(mixer, 600);
    const auto out = MixFrames(mixer, 1);
    // sqrt(2) times the pan law: the power of the pair stays the same.
    EXPECT_NEAR(out[0], 1000 * std::sqrt(2.0) * std::sin(kPi / 8) * Mixer::kHeadroom, 1.0);
    // Half right gives the sides gains of about 0.541 and 1.307 before the headroom, so they come
    // out near 383 and -2772.
    EXPECT_NEAR(out[1], -3000 * std::sqrt(2.0) * std::cos(kPi / 8) * Mixer::kHeadroom, 1.0);
}

TEST(MixerTest, GainAndPanChangesRampInsteadOfJumping) {
    Mixer mixer(22050, 2);
    // A constant level, so every step seen in the output comes from the changing gain and not from
    // the sound.
    std::vector<int16_t> steady(1000, 16000);
    auto buffer = Filled(mixer, Format(22050, 16, 1), Pcm16(steady));
    buffer->Play(true);
    MixFrames(mixer, 600);
    buffer->SetVolume(-2000);
    buffer->SetPan(-1.0f);
    // Read straight after the change, so the ramp lies inside these frames. Odd indexes are the
    // right side, which full left pan takes down to 0.
    const auto out = MixFrames(mixer, 600);
    int largestStep = 0;
    for (size_t f = 1; f < out.size() / 2; ++f)
        largestStep = std::max(largestStep, std::abs(out[2 * f + 1] - out[2 * (f - 1) + 1]));
    // From 8000 to 0 on the right: in one step that would be a click.
    EXPECT_EQ(out[1], 8000);
    EXPECT_EQ(out.back(), 0);
    // At less than 200 a frame, the fall from 8000 has to spread over more than 40 frames.
    EXPECT_LT(largestStep, 200);
}

TEST(MixerTest, GroupVolumesScaleOnlyTheirOwnBuffers) {
    Mixer mixer(22050, 1);
    auto effect = Filled(mixer, Format(22050, 16, 1), Pcm16(std::vector<int16_t>(1000, 4000)));
    auto music = Filled(mixer, Format(22050, 16, 1), Pcm16(std::vector<int16_t>(1000, 8000)));
    music->SetGroup(MixGroup::Music);
    EXPECT_EQ(music->Group(), MixGroup::Music);
    EXPECT_EQ(effect->Group(), MixGroup::Effects);
    mixer.SetGroupVolume(MixGroup::Music, 0.25f);
    mixer.SetGroupVolume(MixGroup::Effects, 2.0f);  // clamped to full
    EXPECT_FLOAT_EQ(mixer.GroupVolume(MixGroup::Music), 0.25f);
    EXPECT_FLOAT_EQ(mixer.GroupVolume(MixGroup::Effects), 1.0f);
    effect->Play(true);
    music->Play(true);
    // The effect passes at full volume and the music at a quarter: 4000 + 8000 * 0.25 is 6000.
    // Each group's factor touches its own buffer alone.
    EXPECT_EQ(MixAfterLatency(mixer, 1), AtHeadroom({4000 + 2000}));
    mixer.SetGroupVolume(MixGroup::Effects, 0.0f);
    // A group volume changed during play is ramped too; once that is over only the music's 2000 is
    // left.
    MixFrames(mixer, 600);
    EXPECT_EQ(MixFrames(mixer, 1), AtHeadroom({2000}));
}

TEST(MixerTest, DuckLowersEverythingBy20DbAndRestoresIt) {
    Mixer mixer(22050, 1);
    auto buffer = Filled(mixer, Format(22050, 16, 1), Pcm16(std::vector<int16_t>(1000, 20000)));
    buffer->Play(true);
    EXPECT_EQ(MixAfterLatency(mixer, 1), AtHeadroom({20000}));
    mixer.SetDucked(true);
    EXPECT_TRUE(mixer.IsDucked());
    // Half a second is long enough for the easing to finish: the last frame must already be at a
    // tenth of the level, 2000 before headroom, which is 20 dB down.
    const auto easing = MixFrames(mixer, 22050 / 2);
    // Eased, not switched: no step between two frames is a click.
    for (size_t i = 1; i < easing.size(); ++i) ASSERT_LT(std::abs(easing[i] - easing[i - 1]), 200) << i;
    EXPECT_EQ(easing.back(), AtHeadroom({2000})[0]);
    mixer.SetDucked(false);
    // Coming back is eased as well, so the full level is read only after another half second.
    MixFrames(mixer, 22050 / 2);
    EXPECT_EQ(MixFrames(mixer, 1), AtHeadroom({20000}));
}

TEST(MixerTest, LoudSumsAreLimitedBelowFullScaleInsteadOfClipped) {
    Mixer mixer(22050, 1);
    // Two equal tones in phase add up to 64000, about 45250 after the headroom and so well above
    // the 32767 a sample can hold. Only the limiter can bring this down without cutting off the
    // peaks.
    auto a = Filled(mixer, Format(22050, 16, 1), Pcm16(Tone(2205, 22050, 100.0, 32000)));
    auto b = Filled(mixer, Format(22050, 16, 1), Pcm16(Tone(2205, 22050, 100.0, 32000)));
    a->Play(false);
    b->Play(false);
    const auto out = MixAfterLatency(mixer, 2205);
    // The largest value is sought by magnitude and may be negative, so its sign is removed again
    // in the check below.
    const int peak =
        *std::max_element(out.begin(), out.end(), [](int16_t x, int16_t y) { return std::abs(x) < std::abs(y); });
    EXPECT_LE(std::abs(peak), static_cast<int>(platform::Limiter::kCeiling * 32768.0f) + 1);
    // Still a sine of the summed frequency, not a clipped square.
    EXPECT_GT(Amplitude(out, 1, 0, 100.0, 22050), 0.8);
    // 300 Hz is the third harmonic, the strongest one a flattened sine would add; its near absence
    // shows the shape was kept.
    EXPECT_LT(Amplitude(out, 1, 0, 300.0, 22050), 0.01);
}

TEST(MixerTest, LoopedBufferWrapsAndKeepsPlaying) {
    Mixer mixer(22050, 1);
    // Three frames against eight asked for: the buffer has to wrap twice within one mix call, with
    // no gap between the rounds.
    auto buffer = Filled(mixer, Format(22050, 16, 1), Pcm16({100, 200, 300}));
    buffer->Play(true);
    EXPECT_EQ(MixAfterLatency(mixer, 8), AtHeadroom({100, 200, 300, 100, 200, 300, 100, 200}));
    EXPECT_TRUE(buffer->IsPlaying());
    buffer->Stop();
    // IsPlaying turns false at once, although the fade-out is still to be heard in the frames
    // mixed next.
    EXPECT_FALSE(buffer->IsPlaying());
    // One block of fade-out, then nothing.
    MixFrames(mixer, 256 + mixer.LatencyFrames());
    EXPECT_EQ(MixFrames(mixer, 2), (std::vector<int16_t>{0, 0}));
}

TEST(MixerTest, AStopFadesOutOverOneBlockAndLeavesTheCursorWhereItStopped) {
    Mixer mixer(22050, 1);
    auto buffer = Filled(mixer, Format(22050, 16, 1), Pcm16(std::vector<int16_t>(5000, 20000)));
    buffer->Play(false);
    MixFrames(mixer, 1000);
    uint32_t stoppedAt = 0, write = 0;
    // Read just before the stop. The fade goes on mixing sound for a while, but those frames must
    // not move the cursor that the later Play starts from.
    buffer->GetCursors(stoppedAt, write);
    buffer->Stop();
    EXPECT_FALSE(buffer->IsPlaying());
    const auto out = MixFrames(mixer, 1000);
    // Still at full level while the limiter's look-ahead drains, then down
    // to silence in small steps instead of one jump from 14142 to 0.
    EXPECT_EQ(out.front(), AtHeadroom({20000})[0]);
    int largestStep = 0;
    for (size_t i = 1; i < out.size(); ++i) largestStep = std::max(largestStep, std::abs(out[i] - out[i - 1]));
    // Spread over a block of 256 frames, a fall from 14142 takes about 55 a frame; a jump or a
    // much shorter fade would break this limit.
    EXPECT_LT(largestStep, 100);
    EXPECT_EQ(out.back(), 0);
    uint32_t play = 0;
    buffer->GetCursors(play, write);
    EXPECT_EQ(play, stoppedAt);
    // Played again, it goes on from there at once, at full level.
    buffer->Play(false);
    EXPECT_EQ(MixAfterLatency(mixer, 1), AtHeadroom({20000}));
}

TEST(MixerTest, ABufferStoppedBeforeItWasHeardMakesNoSound) {
    Mixer mixer(22050, 1);
    auto buffer = Filled(mixer, Format(22050, 16, 1), Pcm16(std::vector<int16_t>(5000, 20000)));
    buffer->Play(false);
    // Nothing has been mixed yet, so there is no sound to fade out. A fade here would itself be an
    // audible blip.
    buffer->Stop();
    const auto out = MixFrames(mixer, 600);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int16_t v) { return v == 0; }));
}

TEST(MixerTest, PlayCursorAdvancesWithTheOutput) {
    Mixer mixer(22050, 2);
    auto buffer = mixer.CreateBuffer(Format(22050, 16, 2), 400, kAllCaps);  // 100 frames
    ASSERT_NE(buffer, nullptr);
    // Starts both at a value that the checks would reject, so a call that left them untouched is
    // noticed.
    uint32_t play = 99, write = 99;
    buffer->GetCursors(play, write);
    EXPECT_EQ(play, 0u);
    buffer->Play(true);
    MixFrames(mixer, 10);
    buffer->GetCursors(play, write);
    // Cursors count bytes: 10 frames of 4 bytes are 40.
    EXPECT_EQ(play, 40u);
    EXPECT_GT(write, play);
    // The write cursor lies ahead of the play cursor and on a frame boundary, so a writer starting
    // there does not split a frame.
    EXPECT_EQ(write % 4, 0u);
    MixFrames(mixer, 95);  // 105 frames in all: wrapped to frame 5
    buffer->GetCursors(play, write);
    // 105 frames less one round of 100 leaves 5, which is 20 bytes.
    EXPECT_EQ(play, 20u);
    buffer->SetCurrentPosition(0);
    buffer->GetCursors(play, write);
    EXPECT_EQ(play, 0u);
}

TEST(MixerTest, ABufferAtAnotherRateKeepsItsPitchThroughItsResampler) {
    Mixer mixer(22050, 1);
    // One second of sound at half the bus rate, so each source frame has to stretch over two
    // output frames.
    auto buffer = Filled(mixer, Format(11025, 16, 1), Pcm16(Tone(11025, 11025, 1000.0, 16000)));
    buffer->Play(false);
    const auto out = MixFrames(mixer, 11025);
    uint32_t play, write;
    buffer->GetCursors(play, write);
    // Half a second of the source, and the filter's few frames of look-ahead.
    EXPECT_NEAR(play / 2.0, 11025 / 2.0, 40.0);
    EXPECT_NEAR(Amplitude(out, 1, 0, 1000.0, 22050), 16000 / 32768.0 * Mixer::kHeadroom, 0.01);
    // Twice the rate: an octave up.
    ASSERT_TRUE(buffer->SetFrequency(22050));
    const auto faster = MixFrames(mixer, 4096);
    EXPECT_NEAR(Amplitude(faster, 1, 0, 2000.0, 22050), 16000 / 32768.0 * Mixer::kHeadroom, 0.02);
    EXPECT_LT(Amplitude(faster, 1, 0, 1000.0, 22050), 0.002);
}

// The bus runs at 22050 Hz and is resampled once to the device's rate; the
// images above 11025 Hz that a plain interpolator leaves must stay far down.
TEST(MixerTest, ResamplingToTheDeviceRateLeavesNoAudibleImages) {
    for (int outputRate : {44100, 48000}) {
        // The last tone is the hardest: at 9500 Hz its nearest image is at 12550 Hz, only 3050 Hz
        // away, so the filter has to fall off steeply.
        for (double hz : {440.0, 3000.0, 7000.0, 9500.0}) {
            SCOPED_TRACE(testing::Message() << outputRate << " Hz out, " << hz << " Hz tone");
            Mixer mixer(outputRate, 2);
            ASSERT_EQ(mixer.BusRate(), 22050);
            // One second of a whole number of hertz ends on a full period, so the loop adds no
            // noise of its own.
            auto buffer = Filled(mixer, Format(22050, 16, 1), Pcm16(Tone(22050, 22050, hz, 16000)));
            buffer->Play(true);
            MixFrames(mixer, 2048);
            const auto out = MixFrames(mixer, 8192);
            const double tone = Amplitude(out, 2, 0, hz, outputRate);
            EXPECT_NEAR(tone, 16000 / 32768.0 * std::sqrt(0.5) * Mixer::kHeadroom, 0.01);
            // Images mirror the tone around the bus rate: 3000 Hz would show up at 19050 and 25050
            // Hz. Measured against the tone itself, -60 dB is a thousandth of its level.
            EXPECT_LT(Db(Amplitude(out, 2, 0, 22050.0 - hz, outputRate) / tone), -60.0);
            EXPECT_LT(Db(Amplitude(out, 2, 0, 22050.0 + hz, outputRate) / tone), -60.0);
        }
    }
}

TEST(MixerTest, LockWrapsIntoTwoRegions) {
    Mixer mixer(22050, 1);
    auto buffer = mixer.CreateBuffer(Format(22050, 16, 1), 8, kAllCaps);  // 4 frames
    ASSERT_NE(buffer, nullptr);
    void *r1, *r2;
    uint32_t b1, b2;
    // Six bytes from offset 6 of an 8-byte buffer: 2 fit before the end, and the other 4 continue
    // at the start.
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
    // The lock was released just above, so a second Unlock has nothing to release and must say so.
    EXPECT_FALSE(buffer->Unlock());
    buffer->Play(false);
    // The first region was the last frame and the second the first two, so 700 plays last. Frame 2
    // was never written and has to be silent, so a new buffer starts out zeroed.
    EXPECT_EQ(MixAfterLatency(mixer, 4), AtHeadroom({500, 600, 0, 700}));
}

TEST(MixerTest, RefusesBadLocksFormatsAndMissingCapabilities) {
    Mixer mixer(22050, 1);
    // Refused in turn: 32 bits a sample, three channels, a rate of zero, and 2 bytes of storage
    // where one stereo frame needs 4.
    EXPECT_EQ(mixer.CreateBuffer(Format(22050, 32, 1), 64, 0), nullptr);
    EXPECT_EQ(mixer.CreateBuffer(Format(22050, 16, 3), 64, 0), nullptr);
    EXPECT_EQ(mixer.CreateBuffer(Format(0, 16, 1), 64, 0), nullptr);
    EXPECT_EQ(mixer.CreateBuffer(Format(22050, 16, 2), 2, 0), nullptr);

    auto buffer = mixer.CreateBuffer(Format(22050, 16, 1), 16, 0);
    ASSERT_NE(buffer, nullptr);
    void *r1, *r2;
    uint32_t b1, b2;
    // An offset equal to the size is already outside, a length of 17 is more than the whole
    // buffer, and an empty lock is refused too.
    EXPECT_FALSE(buffer->Lock(16, 1, r1, b1, r2, b2));
    EXPECT_FALSE(buffer->Lock(0, 17, r1, b1, r2, b2));
    EXPECT_FALSE(buffer->Lock(0, 0, r1, b1, r2, b2));
    EXPECT_FALSE(buffer->SetVolume(-100));
    EXPECT_FALSE(buffer->SetFrequency(11025));
    // The refused change leaves the rate of the format in place.
    EXPECT_EQ(buffer->GetFrequency(), 22050u);

    auto capable = mixer.CreateBuffer(Format(22050, 16, 1), 16, kAllCaps);
    // Volumes outside -10000 to 0 are accepted and brought to the nearest end, not refused.
    ASSERT_TRUE(capable->SetVolume(-20000));
    EXPECT_EQ(capable->GetVolume(), -10000);
    ASSERT_TRUE(capable->SetVolume(50));
    EXPECT_EQ(capable->GetVolume(), 0);
    // NaN compares false with both limits, so a plain clamp would let it through and spoil every
    // sample mixed; it has to become the centre.
    capable->SetPan(std::nanf(""));
    EXPECT_EQ(capable->GetPan(), 0.0f);
}

TEST(MixerTest, DestroyedBufferLeavesTheMix) {
    Mixer mixer(22050, 1);
    auto a = Filled(mixer, Format(22050, 16, 1), Pcm16({100, 100}));
    auto b = Filled(mixer, Format(22050, 16, 1), Pcm16({700, 700}));
    a->Play(true);
    b->Play(true);
    // Destroyed while it is playing, the buffer must take itself out of the mixer, which would
    // otherwise read freed memory. Nothing was mixed before, so not even a fade of it may be
    // heard.
    a.reset();
    EXPECT_EQ(MixAfterLatency(mixer, 2), AtHeadroom({700, 700}));
}
