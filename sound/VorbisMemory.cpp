#include "sound/VorbisMemory.h"

#include <csetjmp>
#include <climits>
#include <csignal>
#include <mutex>

namespace {
size_t ReadNothing(void*, size_t, size_t, void*) { return 0; }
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

int OpenVorbisFromMemory(OggVorbis_File& file, const uint8_t* bytes, size_t size) {
    if (bytes == nullptr || size == 0 || size > static_cast<size_t>(LONG_MAX)) return OV_EREAD;
    const ov_callbacks callbacks = {ReadNothing, SeekFails, CloseNothing, TellNothing};
    // vorbisfile copies the initial bytes into its own sync buffer and never
    // writes through the pointer, whatever its declaration says.
    char* initial = reinterpret_cast<char*>(const_cast<uint8_t*>(bytes));
    return ov_open_callbacks(nullptr, &file, initial, static_cast<long>(size), callbacks);
}

long ReadVorbisGuarded(OggVorbis_File& file, char* buffer, int length, int* section) {
    std::call_once(fpeHandlerInstalled, &InstallFpeHandler);
    sigjmp_buf guard;
    if (sigsetjmp(guard, 1) != 0) {
        activeGuard = nullptr;
        return OV_EFAULT;
    }
    activeGuard = &guard;
    const long got = ov_read(&file, buffer, length, 0, 2, 1, section);
    activeGuard = nullptr;
    return got;
}
