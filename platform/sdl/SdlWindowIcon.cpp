#include "platform/sdl/SdlWindowIcon.h"

#include <memory>

#include "platform/FileService.h"

namespace platform {
namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

SurfacePtr LoadAsArgb(const std::string& path, std::string& error) {
    // Opened by the file service, not by SDL: a FIFO at the name must not hang the start.
    FileOutcome outcome;
    std::FILE* file = OpenFileForReading(path, FileOrigin::GameData, outcome);
    if (file == nullptr) {
        error = "cannot read " + path + ": " + outcome.reason;
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromFP(file, SDL_TRUE);
    if (stream == nullptr) {
        std::fclose(file);
        error = "cannot read " + path + ": " + SDL_GetError();
        return nullptr;
    }
    SurfacePtr loaded(SDL_LoadBMP_RW(stream, 1));
    if (!loaded) {
        error = "cannot read " + path + ": " + SDL_GetError();
        return nullptr;
    }
    SurfacePtr converted(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!converted) error = "cannot convert " + path + ": " + SDL_GetError();
    return converted;
}

}  // namespace

SDL_Surface* LoadWindowIcon(const std::string& picturePath, const std::string& alphaPath, std::string& error) {
    SurfacePtr picture = LoadAsArgb(picturePath, error);
    if (!picture) return nullptr;
    SurfacePtr alpha = LoadAsArgb(alphaPath, error);
    if (!alpha) return nullptr;
    if (picture->w != alpha->w || picture->h != alpha->h) {
        error = "the icon " + picturePath + " and its alpha map differ in size";
        return nullptr;
    }
    // ARGB8888 is one 32-bit word per pixel: the grey level of the alpha map
    // (any channel) becomes the top byte of the picture's pixel.
    for (int y = 0; y < picture->h; ++y) {
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(picture->pixels) + y * picture->pitch);
        const auto* grey = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(alpha->pixels) + y * alpha->pitch);
        for (int x = 0; x < picture->w; ++x) out[x] = (out[x] & 0x00FFFFFFu) | ((grey[x] & 0xFFu) << 24);
    }
    return picture.release();
}

}  // namespace platform
