// A long sound played from a two-second looping device buffer that a
// periodic timer refills, every 100 ms on the timer's thread, with freshly
// decoded bytes just behind the play cursor. Only PlayLooped() starts it; it
// always answers IsPlaying() with true, and Play/Stop only log that they do
// nothing. The stream starts again from its beginning when it ends.
//
// Threads: after PlayLooped() the refill alone touches the write position
// and the decoder; the atomic busy flag keeps two refills from overlapping.
// Each stream has its own decode buffer, so several may play at once.
// Destruction stops the timer before the buffer and the decoder go.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/Platform.h"
#include "sound/SfxStreaming.h"
#include "sound/SoundFx.h"

class StreamingSoundFx : public SoundFx {
public:
    static constexpr int kDecodeBytes = 4096;
    static constexpr uint32_t kStartAhead = 30000;
    static constexpr int kMaxRefillBytes = 40000;
    static constexpr uint32_t kRefillPeriodMs = 100;

    StreamingSoundFx(const std::string& key, const std::string& fileName, std::unique_ptr<SfxStreaming> stream,
                     std::unique_ptr<platform::SoundBuffer> buffer);
    ~StreamingSoundFx() override;

    void Play() override;
    void Stop() override;
    void PlayLooped() override;
    bool IsPlaying() override { return true; }

    // The timer's routine; returns the bytes it wrote into the buffer.
    int Refill();

    uint32_t WritePosition() const { return writePosition; }
    bool IsTimerActive() const { return timerActive; }

private:
    std::unique_ptr<SfxStreaming> stream;
    uint32_t bufferSize = 0;
    std::atomic<bool> busy{false};
    std::unique_ptr<platform::PeriodicTimer> timer;
    bool timerActive = false;
    uint32_t writePosition = 0;
    uint8_t decodeBuffer[kDecodeBytes] = {};
};
