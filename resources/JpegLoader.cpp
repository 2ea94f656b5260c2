#include "resources/JpegLoader.h"

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include <jpeglib.h>

#include "app/DebugLog.h"
#include "resources/File.h"
#include "resources/Image.h"

namespace {

struct ErrorManager {
    jpeg_error_mgr standard;
    std::jmp_buf jumpBack;
};

// libjpeg's own words go into the debug log, not to standard error: a
// damaged picture is reported to the player once, by the game.
void OutputMessage(j_common_ptr info) {
    char text[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, text);
    DebugLog("%s\n", text);
}

void ErrorExit(j_common_ptr info) {
    (*info->err->output_message)(info);
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jumpBack, 1);
}

// libjpeg only warns about damaged data (a file cut short is padded with
// grey); the game's own pictures never warn, so a warning means a damaged
// file and is treated as the error it is. Trace messages stay quiet.
void EmitMessage(j_common_ptr info, int level) {
    if (level < 0) ErrorExit(info);
}

// Everything the decoder touches between setjmp and a possible longjmp
// lives here, behind a pointer that does not change, so no local variable
// is left in an undefined state by the jump and no C++ destructor is
// skipped.
struct Decoding {
    jpeg_decompress_struct info;
    ErrorManager error;
    Image* image = nullptr;
};

bool Decode(Decoding& d, const std::vector<unsigned char>& bytes) {
    d.info.err = jpeg_std_error(&d.error.standard);
    d.error.standard.error_exit = &ErrorExit;
    d.error.standard.emit_message = &EmitMessage;
    d.error.standard.output_message = &OutputMessage;
    if (setjmp(d.error.jumpBack)) {
        jpeg_destroy_decompress(&d.info);
        return false;
    }
    jpeg_create_decompress(&d.info);
    jpeg_mem_src(&d.info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&d.info, TRUE);
    // Grey-scale files come out as colour too, so the image is always 24-bit,
    // in the image's own order of blue, green, red.
#ifdef JCS_EXTENSIONS
    d.info.out_color_space = JCS_EXT_BGR;
    const bool bgr = true;
#else
    d.info.out_color_space = JCS_RGB;
    const bool bgr = false;
#endif
    if (d.info.image_width == 0 || d.info.image_height == 0 || d.info.image_width > JpegLoader::kMaxSide ||
        d.info.image_height > JpegLoader::kMaxSide) {
        jpeg_destroy_decompress(&d.info);
        return false;
    }
    jpeg_start_decompress(&d.info);
    const int height = static_cast<int>(d.info.image_height);
    if (!d.image->Create(static_cast<int>(d.info.image_width), height, 24) ||
        d.info.output_width != d.info.image_width || d.info.output_components != 3) {
        jpeg_destroy_decompress(&d.info);
        return false;
    }
    const size_t width = d.info.output_width;
    uint8_t* pixels = d.image->GetData();
    // Rows are decoded straight into the image, no scanline copy between.
    for (int r = 0; r < height; ++r) {
        JSAMPROW row = pixels + static_cast<size_t>(r) * width * 3;
        jpeg_read_scanlines(&d.info, &row, 1);
        if (!bgr)
            for (size_t x = 0; x < width; ++x) std::swap(row[3 * x], row[3 * x + 2]);
    }
    jpeg_finish_decompress(&d.info);
    jpeg_destroy_decompress(&d.info);
    return true;
}

}  // namespace

Image* JpegLoader::Load(const std::string& path) {
    File file;
    if (!file.OpenData(path, DataKind::Picture)) {
        DebugLog("can't open %s\n", path.c_str());
        return nullptr;
    }
    long size = file.GetSize();
    std::vector<unsigned char> bytes(size > 0 ? static_cast<size_t>(size) : 0);
    size_t got = bytes.empty() ? 0 : file.Read(bytes.data(), bytes.size());
    bytes.resize(got);
    file.Close();

    auto decoding = std::make_unique<Decoding>();
    auto image = std::make_unique<Image>();
    decoding->image = image.get();
    if (bytes.empty() || !Decode(*decoding, bytes)) {
        DebugLog("error while decoding\n");
        return nullptr;
    }
    return image.release();
}
