/*
 * Sizes a buffer by the file's length, fills it with one read and moves it to the caller only once
 * bytes have arrived, so every failure leaves `out` empty.
 */
#include "sound/SoundFileBytes.h"

#include <new>

#include "app/DebugLog.h"
#include "resources/File.h"

bool ReadSoundFile(const std::string& fileName, DataKind kind, SoundFileBytes& out, const char* noMemoryLine) {
    out = SoundFileBytes();
    const long length = FileUtil::FileLength(fileName);
    if (length <= 0) return false;
    File file;
    if (!file.OpenData(fileName, kind)) return false;
    // The nothrow form yields null on failure, which the check below needs.
    std::unique_ptr<uint8_t[]> data(new (std::nothrow) uint8_t[static_cast<size_t>(length)]);
    if (!data) {
        DebugLog("%s", noMemoryLine);
        return false;
    }
    const size_t got = file.Read(data.get(), static_cast<size_t>(length));
    file.Close();
    if (got == 0) return false;
    out.data = std::move(data);
    out.size = got;
    return true;
}
