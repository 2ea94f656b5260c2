#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Limiter.h"

using platform::Limiter;

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// Stereo: a 200 Hz sine whose amplitude follows `envelope(t)`.
std::vector<float> Burst(int frames, float (*envelope)(double)) {
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    for (int f = 0; f < frames; ++f) {
        const double t = static_cast<double>(f) / kRate;
        const float v = envelope(t) * static_cast<float>(std::sin(2.0 * kPi * 200.0 * t));
        out[2 * static_cast<size_t>(f)] = v;
        out[2 * static_cast<size_t>(f) + 1] = -0.5f * v;
    }
    return out;
}

}  // namespace

TEST(LimiterTest, ASignalBelowTheCeilingPassesBitForBitOnlyDelayed) {
    // A single effect at its mastered peak of -1.5 dBFS.
    std::vector<float> in = Burst(kRate / 2, [](double) { return 0.841f; });
    std::vector<float> out = in;
    Limiter limiter(2, kRate);
    limiter.Process(out.data(), static_cast<int>(out.size() / 2));
    const size_t delay = static_cast<size_t>(limiter.LatencyFrames()) * 2;
    ASSERT_GT(delay, 0u);
    for (size_t i = 0; i < delay; ++i) ASSERT_EQ(out[i], 0.0f) << i;
    for (size_t i = delay; i < out.size(); ++i) ASSERT_EQ(out[i], in[i - delay]) << i;
    EXPECT_EQ(limiter.CurrentGain(), 1.0f);
}

TEST(LimiterTest, LoudPeaksStayUnderTheCeilingWithASmoothGain) {
    // Quiet, then a sum four times too loud for 0.2 s, then quiet again.
    const int frames = 2 * kRate;
    std::vector<float> in = Burst(frames, [](double t) { return t > 0.3 && t < 0.5 ? 3.6f : 0.3f; });
    std::vector<float> out = in;
    Limiter limiter(2, kRate);
    std::vector<float> gains;
    // In pieces of odd sizes, as a device asks for them.
    for (int at = 0, piece = 1; at < frames; at += piece, piece = piece * 3 % 997 + 1) {
        const int n = std::min(piece, frames - at);
        for (int f = 0; f < n; ++f) {
            limiter.Process(out.data() + 2 * static_cast<size_t>(at + f), 1);
            gains.push_back(limiter.CurrentGain());
        }
    }
    float peak = 0.0f;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    EXPECT_LE(peak, Limiter::kCeiling * 1.0001f);
    EXPECT_GT(peak, Limiter::kCeiling * 0.98f);  // limited, not turned down

    // No gain step larger than the look-ahead's ramp of a full reduction.
    const float reduction = 1.0f - Limiter::kCeiling / 3.6f;
    float largestStep = 0.0f;
    for (size_t i = 1; i < gains.size(); ++i) largestStep = std::max(largestStep, std::fabs(gains[i] - gains[i - 1]));
    EXPECT_LE(largestStep, reduction / static_cast<float>(limiter.LatencyFrames()) * 1.01f);

    // The quiet part before the burst is untouched; the gain comes back
    // over the release time.
    const size_t delay = static_cast<size_t>(limiter.LatencyFrames()) * 2;
    for (size_t i = delay; i < static_cast<size_t>(0.25 * kRate) * 2; ++i) ASSERT_EQ(out[i], in[i - delay]) << i;
    EXPECT_GT(gains[static_cast<size_t>(0.8 * kRate)], 0.85f);
    EXPECT_EQ(gains.back(), 1.0f);
}

TEST(LimiterTest, ASingleSpikeIsCaughtAheadOfTime) {
    std::vector<float> in(2 * 4096, 0.1f);
    in[2 * 2000] = 4.0f;
    in[2 * 2000 + 1] = -8.0f;
    std::vector<float> out = in;
    Limiter limiter(2, kRate);
    limiter.Process(out.data(), 4096);
    const size_t at = 2 * (2000 + static_cast<size_t>(limiter.LatencyFrames()));
    EXPECT_NEAR(out[at + 1], -Limiter::kCeiling, 1e-4);
    EXPECT_NEAR(out[at], Limiter::kCeiling / 2, 1e-4);
    // The ramp toward it starts before the spike comes out.
    EXPECT_LT(out[at - 4], 0.1f);
    for (float v : out) ASSERT_LE(std::fabs(v), Limiter::kCeiling * 1.0001f);
}
