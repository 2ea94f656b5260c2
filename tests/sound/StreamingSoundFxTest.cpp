/*
 * Follows an Ogg stream from its file through timed refills into a cyclic two-second buffer and on
 * to the mixed output. Load encodes a sine, decodes the same bytes once into a reference and
 * creates the streaming sound from them. The tests then move time by hand: PumpTimers fires the
 * refill timer, PumpAudio moves the play cursor, and a direct Refill does one step alone. What
 * lands in the buffer is compared with the reference byte for byte. The last test drives the
 * decoder without the engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "SoundTestSupport.h"
#include "sound/OggLoader.h"
#include "sound/OggStreaming.h"
#include "sound/SoundEngine.h"
#include "sound/StreamingSoundFx.h"

using soundtest::EncodeOgg;
using soundtest::Sine;

namespace {

// Two seconds of 22050 Hz mono 16-bit.
constexpr uint32_t kBufferBytes = 88200;
constexpr uint32_t kQuarter = kBufferBytes / 4;

class StreamingSoundFxTest : public soundtest::SoundTest {
protected:
    // A streaming sound of `frames` frames of 22050 Hz mono, with the whole
    // decoded PCM kept in `pcm` to compare against. The device plays at the
    // stream's own rate and channels.
    StreamingSoundFx* Load(int frames) {
        machine.SetAudioOutput(22050, 1);
        const auto bytes = EncodeOgg(1, 22050, Sine(1, 22050, frames, 220.0, 9000));
        // Vorbis is lossy, so the sine itself cannot serve as the expected data; the decoded bytes
        // can.
        EXPECT_TRUE(OggLoader::Decode(bytes.data(), bytes.size(), "reference", reference));
        const std::string name = WriteData("stream.ogg", bytes);
        EXPECT_TRUE(SoundEngine::Instance().Init());
        SoundEngine::Instance().enabled = true;
        // Drops the engine's start-up messages, so that the next TakeLog returns just those of the
        // creation.
        TakeLog();
        EXPECT_TRUE(SoundEngine::Instance().CreateSfx("stream", name, SoundEngine::SFX_STREAMING, false));
        return dynamic_cast<StreamingSoundFx*>(SoundEngine::Instance().GetSfx("stream"));
    }

    // The buffer's bytes [from, from + n), read through a lock.
    std::vector<uint8_t> BufferBytes(StreamingSoundFx* sound, uint32_t from, uint32_t n) {
        void *r1, *r2;
        uint32_t b1, b2;
        std::vector<uint8_t> out;
        // A failed lock gives an empty vector, which no expected content here equals.
        if (!sound->buffer->Lock(from, n, r1, b1, r2, b2)) return out;
        out.assign(static_cast<uint8_t*>(r1), static_cast<uint8_t*>(r1) + b1);
        // The second region is set when the range runs over the buffer's end: 24150 bytes from
        // 70000 come as 18200 up to the end and 5950 from the start.
        if (r2 != nullptr) out.insert(out.end(), static_cast<uint8_t*>(r2), static_cast<uint8_t*>(r2) + b2);
        sound->buffer->Unlock();
        return out;
    }

    // Unchecked: from + n must not exceed the size of the reference.
    std::vector<uint8_t> Pcm(size_t from, size_t n) const {
        return std::vector<uint8_t>(reference.data.begin() + static_cast<long>(from),
                                    reference.data.begin() + static_cast<long>(from + n));
    }

    // Filled by Load; the decoder test, which does not use Load, fills it itself.
    WaveDescription reference;
};

}  // namespace

TEST_F(StreamingSoundFxTest, CreationOpensTheStreamAndATwoSecondBuffer) {
    StreamingSoundFx* sound = Load(4410);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(TakeLog(), "SoundEngine::CreateStreamingSfx data\\stream.ogg\nOggStreaming::Create: data\\stream.ogg\n");
    EXPECT_EQ(sound->buffer->SizeBytes(), kBufferBytes);
    EXPECT_EQ(sound->buffer->Format().samplesPerSecond, 22050);
    EXPECT_EQ(BufferBytes(sound, 0, kBufferBytes), std::vector<uint8_t>(kBufferBytes, 0));
    // The sound already counts as playing after its creation, although its buffer stands still
    // until PlayLooped.
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_FALSE(sound->buffer->IsPlaying());
}

TEST_F(StreamingSoundFxTest, PlayAndStopOnlySayTheyDoNothing) {
    StreamingSoundFx* sound = Load(4410);
    TakeLog();
    // The sound was created as "stream"; the lookup ignores case.
    SoundEngine::Instance().Play("STREAM");
    SoundEngine::Instance().Stop("STREAM");
    EXPECT_EQ(TakeLog(),
              "StreamingSoundFx::Play noch nicht implementiert!StreamingSoundFx::Stop noch nicht implementiert!");
    EXPECT_FALSE(sound->buffer->IsPlaying());
    EXPECT_EQ(machine.RunningTimerCount(), 0);
}

TEST_F(StreamingSoundFxTest, AShortStreamLoopsThroughTheRefills) {
    // 11025 frames = 22050 bytes, a quarter of the buffer.
    StreamingSoundFx* sound = Load(11025);
    ASSERT_NE(sound, nullptr);
    ASSERT_EQ(reference.data.size(), 22050u);
    TakeLog();
    SoundEngine::Instance().PlayLooped("STREAM");
    EXPECT_TRUE(sound->buffer->IsPlaying());
    EXPECT_TRUE(sound->IsTimerActive());
    EXPECT_EQ(machine.RunningTimerCount(), 1);
    // Writing begins 30000 bytes, about 0.68 seconds at 44100 bytes per second, ahead of the play
    // cursor; nothing has been read from the stream yet.
    EXPECT_EQ(sound->WritePosition(), 30000u);

    // Free: 0 - 30000 + 88200 - a quarter = 36150; the stream ends after
    // 22050 of them, so the refill stops there.
    EXPECT_EQ(machine.PumpTimers(), 1);
    EXPECT_EQ(sound->WritePosition(), 52050u);
    EXPECT_EQ(BufferBytes(sound, 30000, 22050), reference.data);
    EXPECT_EQ(BufferBytes(sound, 52050, 100), std::vector<uint8_t>(100, 0));

    // The next refill starts the stream again: 14100 bytes fit.
    EXPECT_EQ(sound->Refill(), 14100);
    EXPECT_EQ(sound->WritePosition(), 66150u);
    EXPECT_EQ(BufferBytes(sound, 52050, 14100), Pcm(0, 14100));

    // Now the play cursor (still 0) is a quarter buffer ahead: nothing fits.
    EXPECT_EQ(sound->Refill(), 0);
    EXPECT_EQ(sound->WritePosition(), 66150u);
    EXPECT_EQ(TakeLog(), "");
}

// The stream's 132300 bytes outlast both refills, so its end plays no part here.
TEST_F(StreamingSoundFxTest, ARefillWritesAtMost40000BytesAndWraps) {
    StreamingSoundFx* sound = Load(66150);
    ASSERT_NE(sound, nullptr);
    SoundEngine::Instance().PlayLooped("STREAM");
    // 14000 frames of the stream played: the play cursor is at 28000, just
    // behind the write position.
    machine.PumpAudio(14000);
    uint32_t play = 0, write = 0;
    sound->buffer->GetCursors(play, write);
    ASSERT_EQ(play, 28000u);

    // Free: 28000 - 30000 + 88200 - 22050 = 64150, more than one refill may write.
    EXPECT_EQ(sound->Refill(), 40000);
    EXPECT_EQ(sound->WritePosition(), 70000u);
    EXPECT_EQ(BufferBytes(sound, 30000, 40000), Pcm(0, 40000));
    EXPECT_EQ(BufferBytes(sound, 70000, 18200), std::vector<uint8_t>(18200, 0));

    // Free now: 28000 - 70000 + 88200 - 22050 = 24150, written across the
    // end of the buffer.
    EXPECT_EQ(sound->Refill(), 24150);
    EXPECT_EQ(sound->WritePosition(), 5950u);
    EXPECT_EQ(BufferBytes(sound, 70000, 24150), Pcm(40000, 24150));
}

TEST_F(StreamingSoundFxTest, TheMixedOutputCarriesTheStream) {
    StreamingSoundFx* sound = Load(66150);
    ASSERT_NE(sound, nullptr);
    SoundEngine::Instance().PlayLooped("STREAM");
    // One refill puts 36150 bytes, or 18075 frames, at 30000, far more than the 2000 compared
    // below.
    machine.PumpTimers();
    sound->buffer->SetCurrentPosition(30000);  // straight to the refilled part
    const int latency = machine.GetMixer()->LatencyFrames();
    const auto out = machine.PumpAudio(2000 + latency);
    // After the limiter's look-ahead, output frame k is the stream's frame k
    // (3 dB down: the bus's headroom).
    const auto pcm = soundtest::ToSamples16(reference.data);
    int peak = 0;
    for (int k = 0; k < 2000; ++k) {
        ASSERT_NEAR(out[static_cast<size_t>(latency + k)], pcm[k] * platform::Mixer::kHeadroom, 1.0) << k;
        peak = std::max(peak, std::abs(int{out[static_cast<size_t>(latency + k)]}));
    }
    // Shows that the comparison was not silence against silence: an amplitude of 9000 less 3 dB
    // peaks near 6370.
    EXPECT_GT(peak, 5000);
}

TEST_F(StreamingSoundFxTest, DisabledSoundDoesNotStartTheStream) {
    StreamingSoundFx* sound = Load(4410);
    // Cleared after loading, so it is PlayLooped that must look at the flag.
    SoundEngine::Instance().enabled = false;
    sound->PlayLooped();
    EXPECT_FALSE(sound->buffer->IsPlaying());
    EXPECT_FALSE(sound->IsTimerActive());
    EXPECT_EQ(machine.RunningTimerCount(), 0);
}

TEST_F(StreamingSoundFxTest, StartingTwiceKeepsOneTimerAndShutdownStopsIt) {
    StreamingSoundFx* sound = Load(4410);
    sound->PlayLooped();
    sound->PlayLooped();
    EXPECT_EQ(machine.RunningTimerCount(), 1);
    // After this the test asks the machine alone and leaves the sound pointer be, since the engine
    // may have destroyed the sound.
    SoundEngine::Instance().Shutdown();
    EXPECT_EQ(machine.RunningTimerCount(), 0);
    EXPECT_EQ(machine.PumpTimers(), 0);
}

TEST_F(StreamingSoundFxTest, OnlyOggFilesStream) {
    ASSERT_TRUE(SoundEngine::Instance().Init());
    TakeLog();
    // Refused by name, before the decoder is asked to open anything: no OggStreaming line appears.
    EXPECT_FALSE(SoundEngine::Instance().CreateSfx("x", "data\\x.wav", SoundEngine::SFX_STREAMING, false));
    EXPECT_EQ(TakeLog(),
              "SoundEngine::CreateStreamingSfx data\\x.wav\nSoundEngine::Load could not load filename data\\x.wav\n");
    // The name passes, so the content has to be refused; the decoder's own line comes before the
    // engine's.
    const std::string name = WriteData("junk.ogg", std::vector<uint8_t>(300, 1));
    EXPECT_FALSE(SoundEngine::Instance().CreateSfx("junk", name, SoundEngine::SFX_STREAMING, false));
    EXPECT_EQ(TakeLog(),
              "SoundEngine::CreateStreamingSfx data\\junk.ogg\nOggStreaming::Create: data\\junk.ogg\n"
              "OggStreaming: Input does not appear to be an Ogg bitstream.\n"
              "SoundEngine::Load could not load filename data\\junk.ogg\n");
}

TEST_F(StreamingSoundFxTest, DecoderRewindsAtTheEndOfTheStream) {
    const auto bytes = EncodeOgg(2, 44100, Sine(2, 44100, 3000, 440.0, 8000));
    ASSERT_TRUE(OggLoader::Decode(bytes.data(), bytes.size(), "whole", reference));
    const std::string name = WriteData("short.ogg", bytes);
    OggStreaming stream;
    EXPECT_TRUE(stream.CanLoad(name));
    EXPECT_FALSE(stream.CanLoad("data\\short.wav"));
    WaveDescription wave;
    ASSERT_TRUE(stream.Open(name, wave));
    EXPECT_EQ(wave.samplesPerSecond, 44100);
    EXPECT_EQ(wave.channels, 2);
    EXPECT_EQ(wave.bitsPerSample, 16);
    EXPECT_EQ(wave.frames, 0u);
    EXPECT_TRUE(wave.data.empty());

    std::vector<uint8_t> first;
    uint8_t piece[4096];
    // A read may return fewer bytes than asked for, so got is what counts, and 0 ends the pass.
    for (int got; (got = stream.Read(piece, sizeof piece)) > 0;) first.insert(first.end(), piece, piece + got);
    EXPECT_EQ(first, reference.data);
    // After the 0 the stream starts over.
    const int again = stream.Read(piece, 1000);
    ASSERT_GT(again, 0);
    EXPECT_EQ(std::vector<uint8_t>(piece, piece + again), Pcm(0, static_cast<size_t>(again)));
    EXPECT_TRUE(stream.Close());
    EXPECT_FALSE(stream.IsOpen());
    // A closed stream also gives 0, so the value alone does not tell the end from a closed stream.
    EXPECT_EQ(stream.Read(piece, 1000), 0);
}
