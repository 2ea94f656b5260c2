// FileLoader's picture entry points, kept apart from the file access so that
// the file layer does not pull in the decoders.
#include <memory>

#include "app/DebugLog.h"
#include "resources/BmpLoader.h"
#include "resources/FileLoader.h"
#include "resources/Image.h"
#include "resources/ImageConverter.h"
#include "resources/ImageUtil.h"
#include "resources/JpegLoader.h"

Image* FileLoader::LoadImage(const std::string& name, bool convert) {
    Image* image = nullptr;
    std::unique_ptr<Image> mask;
    // A picture and its mask come from the same folder.
    const std::string folder = PictureFolder(name);
    if (Exists(folder + name + ".bmp")) {
        image = BmpLoader::Instance().Load(folder + name + ".bmp");
    } else if (Exists(folder + name + ".jpg")) {
        // JPEG has no transparent colour of its own; a 1-bit mask marks it.
        image = JpegLoader::Instance().Load(folder + name + ".jpg");
        if (image != nullptr && Exists(folder + name + "_Mask.bmp"))
            mask.reset(BmpLoader::Instance().Load(folder + name + "_Mask.bmp"));
    }
    if (image == nullptr) {
        DebugLog("Failed to load image %s from bmp or jpeg.\n", name.c_str());
        PostQuit(-1);
        return nullptr;
    }
    if (convert) {
        image = ImageConverter::Instance().ConvertPicture(image);
        if (mask != nullptr) ImageUtil::Instance().ApplyMask(image, mask.get());
    }
    return image;
}

Image* FileLoader::LoadAlphaImage(const std::string& name) {
    const std::string alphaName = AlphaName(name);
    Image* image = nullptr;
    std::unique_ptr<Image> mask;
    if (ExistsInDataDir(alphaName, ".bmp")) {
        image = BmpLoader::Instance().Load(dataDir + alphaName + ".bmp");
    } else if (ExistsInDataDir(alphaName, ".jpg")) {
        image = JpegLoader::Instance().Load(dataDir + alphaName + ".jpg");
        // The mask is the base picture's, not the alpha map's.
        if (image != nullptr && ExistsInDataDir(name, "_Mask.bmp"))
            mask.reset(BmpLoader::Instance().Load(dataDir + name + "_Mask.bmp"));
    }
    if (image == nullptr) return nullptr;
    image = ImageConverter::Instance().ConvertTo8BitAlpha(image);
    if (mask != nullptr) ImageUtil::Instance().ApplyMask(image, mask.get());
    return image;
}
