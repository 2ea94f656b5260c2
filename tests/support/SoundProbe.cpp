#include "support/SoundProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <fstream>
#include <utility>

#include "app/Labels.h"
#include "platform/headless/HeadlessPlatform.h"
#include "resources/FileLoader.h"
#include "sound/SoundEngine.h"

namespace testsupport {

namespace {

constexpr int kToneRate = 22050;
// Quiet, so that a handful of tones together stay far from clipping and
// from any limiter.
constexpr double kToneAmplitude = 2000.0;
// What counts as heard: well above the leakage between the tones' pitches,
// well below a tone at any volume a test uses for "started".
constexpr double kStartedLoudness = 0.3;

// Every pitch is a multiple of 100 Hz, so each listening stretch of a
// multiple of 10 ms holds whole periods of all of them and they do not leak
// into each other's measurement.
double OnsetHz(size_t index) { return 500.0 + 200.0 * static_cast<double>(index); }

std::string ToneWave(double onsetHz, double bodyHz, bool withOnset) {
    const uint32_t frames = static_cast<uint32_t>(SoundProbe::kToneSeconds * kToneRate);
    const uint32_t onsetFrames = withOnset ? static_cast<uint32_t>(SoundProbe::kOnsetSeconds * kToneRate) : 0;
    std::string bytes = "RIFF";
    auto put = [&bytes](uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    put(36 + frames * 2, 4);
    bytes += "WAVEfmt ";
    // Chunk size; PCM, mono; rate; bytes per second; block align, bits.
    for (uint32_t field : {16u, 1u | (1u << 16), static_cast<uint32_t>(kToneRate), static_cast<uint32_t>(kToneRate * 2),
                           2u | (16u << 16)})
        put(field, 4);
    bytes += "data";
    put(frames * 2, 4);
    for (uint32_t n = 0; n < frames; ++n) {
        const double hz = n < onsetFrames ? onsetHz : bodyHz;
        const double sample = kToneAmplitude * std::sin(2.0 * M_PI * hz * n / kToneRate);
        put(static_cast<uint16_t>(static_cast<int16_t>(std::lround(sample))), 2);
    }
    return bytes;
}

// Amplitude of the `hz` component of one channel of interleaved samples.
double Amplitude(const std::vector<int16_t>& samples, int channels, int channel, int rate, double hz) {
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    if (frames == 0) return 0.0;
    std::complex<double> sum = 0.0;
    const std::complex<double> turn = std::polar(1.0, -2.0 * M_PI * hz / rate);
    std::complex<double> phase = 1.0;
    for (size_t n = 0; n < frames; ++n) {
        sum += phase * static_cast<double>(samples[n * channels + channel]);
        phase *= turn;
    }
    return 2.0 * std::abs(sum) / static_cast<double>(frames);
}

}  // namespace

SoundProbe::SoundProbe(platform::HeadlessPlatform& machine, const std::string& hostDataDir,
                       const std::vector<std::string>& labels, const std::vector<std::string>& loops)
    : machine(machine) {
    SoundEngine& engine = SoundEngine::Instance();
    if (engine.device == nullptr) engine.Init();
    engine.enabled = true;
    std::vector<std::pair<std::string, bool>> all;
    for (const std::string& label : labels) all.emplace_back(label, true);
    for (const std::string& label : loops) all.emplace_back(label, false);
    for (const auto& [label, withOnset] : all) {
        Tone tone{label, OnsetHz(tones.size()), OnsetHz(tones.size()) + 100.0};
        const std::string key = MakeLabel(label);
        std::ofstream(hostDataDir + "/" + key + ".wav", std::ios::binary)
            << ToneWave(tone.onsetHz, tone.bodyHz, withOnset);
        if (!engine.CreateSfx(key, FileLoader::Instance().GetDataDir() + key + ".wav", SoundEngine::SFX_VOLUME, true))
            ADD_FAILURE() << "the sound engine did not load the tone for " << label;
        tones.push_back(tone);
    }
}

std::map<std::string, SoundProbe::Heard> SoundProbe::Listen(double seconds) {
    platform::Mixer* mixer = machine.GetMixer();
    std::map<std::string, Heard> heard;
    if (mixer == nullptr) return heard;
    const int rate = mixer->OutputRate();
    const int channels = mixer->OutputChannels();
    const std::vector<int16_t> out = machine.PumpAudio(static_cast<int>(std::lround(seconds * rate)));
    // A player hears both speakers: the mean power of the channels, so that
    // panning a sound does not make it louder or softer here.
    auto loudness = [&](double hz) {
        double power = 0.0;
        for (int c = 0; c < channels; ++c) power += std::pow(Amplitude(out, channels, c, rate, hz), 2.0);
        return std::sqrt(power / channels) / kToneAmplitude;
    };
    for (const Tone& tone : tones) heard[tone.label] = Heard{loudness(tone.onsetHz), loudness(tone.bodyHz)};
    return heard;
}

std::set<std::string> SoundProbe::Started() {
    std::set<std::string> started;
    for (const auto& [label, heard] : Listen(0.05))
        if (heard.onset > kStartedLoudness) started.insert(label);
    Skip(kOnsetSeconds);
    return started;
}

std::map<std::string, double> SoundProbe::Loudness(double seconds, double settle) {
    Skip(settle);
    std::map<std::string, double> loudness;
    // A stretch may hold the end of the onset and the start of the body.
    for (const auto& [label, heard] : Listen(seconds)) loudness[label] = heard.onset + heard.body;
    return loudness;
}

double SoundProbe::LoudnessOf(const std::string& label) { return Loudness()[label]; }

void SoundProbe::Skip(double seconds) {
    if (platform::Mixer* mixer = machine.GetMixer())
        machine.PumpAudio(static_cast<int>(std::lround(seconds * mixer->OutputRate())));
}

std::string Joined(const std::set<std::string>& labels) {
    std::string text;
    for (const std::string& label : labels) text += (text.empty() ? "" : ", ") + label;
    return text.empty() ? "nothing" : text;
}

}  // namespace testsupport
