#include "sound/StreamingSoundFx.h"

#include <algorithm>
#include <cstring>
#include <thread>

#include "app/DebugLog.h"
#include "sound/SoundEngine.h"

StreamingSoundFx::StreamingSoundFx(const std::string& key, const std::string& fileName,
                                   std::unique_ptr<SfxStreaming> stream, std::unique_ptr<platform::SoundBuffer> buffer)
    : SoundFx(key, fileName, std::move(buffer)), stream(std::move(stream)) {
    if (this->buffer) bufferSize = this->buffer->SizeBytes();
}

StreamingSoundFx::~StreamingSoundFx() {
    // The timer goes first: a refill still running would otherwise write into
    // a released buffer or read from a closed decoder.
    if (timer) timer->Stop();
    while (busy.load()) std::this_thread::yield();
    timer.reset();
    timerActive = false;
    if (buffer) buffer->Stop();
    buffer.reset();
    stream.reset();
}

void StreamingSoundFx::Play() {
    if (SoundEngine::Exists() && SoundEngine::Instance().enabled)
        DebugLog("StreamingSoundFx::Play noch nicht implementiert!");
}

void StreamingSoundFx::Stop() { DebugLog("StreamingSoundFx::Stop noch nicht implementiert!"); }

void StreamingSoundFx::PlayLooped() {
    if (!SoundEngine::Exists() || !SoundEngine::Instance().enabled || !buffer) return;
    // A second start must not leave the first timer running beside the new one.
    if (timer) {
        timer->Stop();
        while (busy.load()) std::this_thread::yield();
        timer.reset();
        timerActive = false;
    }
    bufferSize = buffer->SizeBytes();
    buffer->Play(true);
    uint32_t playCursor = 0, writeCursor = 0;
    buffer->GetCursors(playCursor, writeCursor);
    writePosition = bufferSize == 0 ? 0 : (playCursor + kStartAhead) % bufferSize;

    timer = platform::HasPlatform() ? platform::GetPlatform().CreateTimer() : nullptr;
    if (!timer) {
        DebugLog("timeBeginPeriod error\n");
        return;
    }
    busy.store(false);
    if (!timer->Start(kRefillPeriodMs, [this] { Refill(); })) {
        DebugLog("timeSetEvent error\n");
        timer.reset();
        return;
    }
    timerActive = true;
}

int StreamingSoundFx::Refill() {
    if (busy.exchange(true)) return 0;
    if (!buffer || !stream || bufferSize == 0) {
        busy.store(false);
        return 0;
    }
    uint32_t playCursor = 0, writeCursor = 0;
    buffer->GetCursors(playCursor, writeCursor);
    long space = static_cast<long>(playCursor) - static_cast<long>(writePosition);
    if (space < 0) space += bufferSize;
    space -= bufferSize / 4;
    if (space > kMaxRefillBytes) space = kMaxRefillBytes;
    // Each read asks for whole frames and no more than is still free, so a
    // refill never writes more than it measured (and never asks the decoder
    // for less than a frame, which it would answer like the end of stream).
    const long frameBytes = std::max(1, buffer->Format().BlockAlign());
    int written = 0;
    while (space >= frameBytes) {
        const int want = static_cast<int>(std::min<long>(space, kDecodeBytes) / frameBytes * frameBytes);
        const int got = std::min(stream->Read(decodeBuffer, want), want);
        if (got < 1) break;
        void* region1 = nullptr;
        void* region2 = nullptr;
        uint32_t bytes1 = 0, bytes2 = 0;
        if (!buffer->Lock(writePosition, static_cast<uint32_t>(got), region1, bytes1, region2, bytes2)) break;
        std::memcpy(region1, decodeBuffer, bytes1);
        if (region2 != nullptr) std::memcpy(region2, decodeBuffer + bytes1, bytes2);
        buffer->Unlock();
        writePosition = (writePosition + static_cast<uint32_t>(got)) % bufferSize;
        space -= got;
        written += got;
    }
    busy.store(false);
    return written;
}
