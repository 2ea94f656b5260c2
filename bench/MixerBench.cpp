// What the mixer costs the audio thread: 20 ms of output (882 frames of
// 44100 Hz stereo, or 960 of 48000 Hz, the two rates devices run at) from
// ten looped 22050 Hz mono sounds
// of a busy scene, each at its own volume and place, through the bus, the
// resampler and the limiter. Beside it, the floor: the same ten streams
// summed plainly (no pan, no resampling, no limiter, each sample held for two
// output frames).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/Mixer.h"

namespace {

constexpr int kStreams = 10;
constexpr int kSourceRate = 22050;
constexpr int kOutputRate = 44100;
constexpr int kFrames = kOutputRate / 50;  // 20 ms of the floor's output

// Ten different seconds of sound: a tone with a little noise each.
std::vector<std::vector<int16_t>> MakeStreams() {
    std::vector<std::vector<int16_t>> streams(kStreams, std::vector<int16_t>(kSourceRate));
    uint32_t noise = 12345;
    for (int s = 0; s < kStreams; ++s) {
        const double hz = 110.0 * (s + 1);
        for (int i = 0; i < kSourceRate; ++i) {
            noise = noise * 1664525u + 1013904223u;
            const double v = 6000.0 * std::sin(2.0 * 3.14159265358979 * hz * i / kSourceRate) +
                             static_cast<double>(static_cast<int32_t>(noise >> 20) - 2048);
            streams[static_cast<size_t>(s)][static_cast<size_t>(i)] = static_cast<int16_t>(v);
        }
    }
    return streams;
}

void BM_MixTenStreams(benchmark::State& state) {
    const auto streams = MakeStreams();
    const int outputRate = static_cast<int>(state.range(0));
    const int frames = outputRate / 50;
    platform::Mixer mixer(outputRate, 2);
    platform::PcmFormat format;
    format.samplesPerSecond = kSourceRate;
    format.bitsPerSample = 16;
    format.channels = 1;
    std::vector<std::unique_ptr<platform::SoundBuffer>> buffers;
    for (int s = 0; s < kStreams; ++s) {
        const auto& pcm = streams[static_cast<size_t>(s)];
        auto buffer = mixer.CreateBuffer(format, static_cast<uint32_t>(pcm.size() * 2), platform::BUFFER_CAN_VOLUME);
        void *r1, *r2;
        uint32_t b1, b2;
        buffer->Lock(0, buffer->SizeBytes(), r1, b1, r2, b2);
        std::memcpy(r1, pcm.data(), b1);
        buffer->Unlock();
        buffer->SetVolume(-100 * s);
        buffer->SetPan(-0.9f + 0.2f * static_cast<float>(s));
        buffer->Play(true);
        buffers.push_back(std::move(buffer));
    }
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    int step = 0;
    for (auto _ : state) {
        // The game moves a bed and turns one up or down every step.
        buffers[static_cast<size_t>(step % kStreams)]->SetPan(static_cast<float>(step % 7) / 7.0f - 0.5f);
        buffers[static_cast<size_t>((step + 3) % kStreams)]->SetVolume(-50 * (step % 9));
        ++step;
        mixer.Mix(out.data(), frames);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel("20 ms of output per iteration");
}
BENCHMARK(BM_MixTenStreams)->Arg(44100)->Arg(48000)->Unit(benchmark::kMicrosecond);

void BM_PlainSumTenStreams(benchmark::State& state) {
    const auto streams = MakeStreams();
    std::vector<int32_t> sum(kFrames / 2);
    std::vector<int16_t> out(static_cast<size_t>(kFrames) * 2);
    size_t position = 0;
    for (auto _ : state) {
        std::fill(sum.begin(), sum.end(), 0);
        for (const auto& stream : streams)
            for (size_t i = 0; i < sum.size(); ++i) sum[i] += stream[(position + i) % stream.size()];
        for (size_t i = 0; i < sum.size(); ++i) {
            const auto v = static_cast<int16_t>(std::clamp(sum[i], -32768, 32767));
            out[4 * i] = out[4 * i + 1] = out[4 * i + 2] = out[4 * i + 3] = v;
        }
        position = (position + sum.size()) % static_cast<size_t>(kSourceRate);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel("the floor: the same streams summed plainly");
}
BENCHMARK(BM_PlainSumTenStreams)->Unit(benchmark::kMicrosecond);

}  // namespace
