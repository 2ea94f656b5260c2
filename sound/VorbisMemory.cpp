/*
 * Feeds vorbisfile from a VorbisSource through C callbacks and turns a SIGFPE raised during a
 * guarded read into an error result. ReadVorbisGuarded leaves a jump point in its thread's
 * `activeGuard`, and the process-wide handler, installed on the first such read, jumps back to it.
 */
#include "sound/VorbisMemory.h"

#include <csetjmp>
#include <csignal>
#include <cstring>
#include <mutex>

namespace {
size_t ReadSource(void* buffer, size_t size, size_t count, void* source) {
    if (size == 0) return 0;
    // Counts whole items as fread does: 10 bytes read at size 4 report 2.
    return static_cast<VorbisSource*>(source)->Read(buffer, size * count) / size;
}
int SeekFails(void*, ogg_int64_t, int) { return -1; }
int CloseNothing(void*) { return 0; }
long TellNothing(void*) { return -1; }

// The guard of the calling thread (the game's, or the streaming timer's).
thread_local sigjmp_buf* activeGuard = nullptr;
struct sigaction previousFpe {};
std::once_flag fpeHandlerInstalled;

void OnFpe(int, siginfo_t*, void*) {
    if (activeGuard != nullptr) siglongjmp(*activeGuard, 1);
    // Not inside a decoder: put the old handling back; the faulting
    // instruction runs again and traps the way it always would have.
    sigaction(SIGFPE, &previousFpe, nullptr);
}

void InstallFpeHandler() {
    struct sigaction action {};
    action.sa_sigaction = &OnFpe;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    sigaction(SIGFPE, &action, &previousFpe);
}
}  // namespace

size_t VorbisMemorySource::Read(void* buffer, size_t n) {
    if (bytes == nullptr || position >= size) return 0;
    if (n > size - position) n = size - position;
    std::memcpy(buffer, bytes + position, n);
    position += n;
    return n;
}

int OpenVorbis(OggVorbis_File& file, VorbisSource& source) {
    const ov_callbacks callbacks = {ReadSource, SeekFails, CloseNothing, TellNothing};
    return ov_open_callbacks(&source, &file, nullptr, 0, callbacks);
}

long ReadVorbisGuarded(OggVorbis_File& file, char* buffer, int length, int* section) {
    std::call_once(fpeHandlerInstalled, &InstallFpeHandler);
    sigjmp_buf guard;
    // The 1 saves the signal mask as well. SIGFPE is blocked while its handler runs, and the jump
    // out of the handler has to unblock it, or the next trap would end the process.
    if (sigsetjmp(guard, 1) != 0) {
        activeGuard = nullptr;
        return OV_EFAULT;
    }
    activeGuard = &guard;
    const long got = ov_read(&file, buffer, length, 0, 2, 1, section);
    activeGuard = nullptr;
    return got;
}
