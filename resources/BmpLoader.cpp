/*
 * Turns a bitmap file into an Image in one forward pass: both headers, the colour table, then the
 * pixel rows. Nothing seeks in between, so each read must consume exactly its part for the next to
 * start in the right place. The header is checked against the file's size before the Image is
 * created, and the later steps rely on the limits set there. Failures go through onFatal, which
 * may return, so each such path still ends in null.
 */
#include "resources/BmpLoader.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/DebugLog.h"
#include "app/FatalFailure.h"
#include "resources/File.h"
#include "resources/Image.h"

namespace {

// The process ends here, without the shutdown; the player still learns why.
void ExitProcess(int exitCode) {
    // Must come before std::exit, which does not return.
    ShowFatalFailure();
    std::exit(exitCode);
}

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;

// Putting the bytes together one by one gives the same value on any host byte order and needs no
// alignment.
uint32_t Little32(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

uint16_t Little16(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)); }

struct BitmapHeader {
    int32_t width = 0;
    int32_t height = 0;
    uint16_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t coloursUsed = 0;
};

// Bytes one stored row takes in the file, fill bytes included.
uint64_t FileRowBytes(const BitmapHeader& header) {
    uint64_t width = static_cast<uint64_t>(header.width);
    // Rows are padded to a multiple of four bytes. A width of 33 at 1 bit takes 8 bytes, a width
    // of 5 at 8 bits takes 8, and a width of 5 at 24 bits takes 16 (15 and one fill byte).
    switch (header.bitCount) {
        case 1: return (width + 31) / 32 * 4;
        case 8: return (width + 3) / 4 * 4;
        default: return (3 * width + 3) / 4 * 4;
    }
}

// A count of 0 in the header means the full table for the depth: 256 entries at 8 bits, 2 at 1
// bit, none at 24.
uint32_t ColourTableLength(const BitmapHeader& header) {
    if (header.coloursUsed != 0) return header.coloursUsed;
    if (header.bitCount == 8) return 256;
    if (header.bitCount == 1) return 2;
    return 0;
}

// Everything the loader takes on trust is checked here, against the file's
// real size, before anything is allocated: the format (uncompressed 1, 8 or
// 24 bits), a sensible size (top-down bitmaps, with a negative height, are
// not among the formats the game writes), a colour table of at most 256
// entries and as many pixel rows as the header promises.
bool Acceptable(const BitmapHeader& header, long fileSize) {
    if (header.compression != 0) return false;
    if (header.bitCount != 1 && header.bitCount != 8 && header.bitCount != 24) return false;
    if (header.width <= 0 || header.height <= 0) return false;
    if (header.width > BmpLoader::kMaxSide || header.height > BmpLoader::kMaxSide) return false;
    uint32_t tableLength = ColourTableLength(header);
    if (tableLength > 256) return false;
    // Width and height must be known positive by now, as both are cast to unsigned. Example: 5 x 3
    // pixels at 8 bits with a full table need 14 + 40 + 1024 + 3 * 8 = 1102 bytes.
    uint64_t needed = kFileHeaderSize + kInfoHeaderSize + 4ull * tableLength +
                      FileRowBytes(header) * static_cast<uint64_t>(header.height);
    return fileSize >= 0 && needed <= static_cast<uint64_t>(fileSize);
}

void ReadRows(File& file, const BitmapHeader& header, Image& image) {
    std::vector<uint8_t> row(static_cast<size_t>(FileRowBytes(header)));
    const size_t width = static_cast<size_t>(header.width);
    uint8_t* pixels = image.GetData();
    for (int rowsRead = 0; rowsRead < header.height; ++rowsRead) {
        file.Read(row.data(), row.size());
        // The file stores the bottom row first, so the first row read lands in image row height -
        // 1 and the last in row 0.
        size_t y = static_cast<size_t>(header.height - 1 - rowsRead);
        if (header.bitCount == 1) {
            // Image rows run on bit after bit; file rows start on a new word.
            for (size_t x = 0; x < width; ++x) {
                bool set = (row[x / 8] >> (7 - x % 8)) & 1;
                // With a width of 10, pixel 0 of row 1 is bit 10: byte 1, mask 0x20. Rows share
                // bytes, so only the one bit may be changed.
                size_t bit = y * width + x;
                uint8_t mask = static_cast<uint8_t>(0x80 >> (bit % 8));
                if (set)
                    pixels[bit / 8] |= mask;
                else
                    pixels[bit / 8] &= static_cast<uint8_t>(~mask);
            }
        } else {
            // Leaves out the fill bytes, as image rows follow each other without gaps.
            size_t rowBytes = width * header.bitCount / 8;
            std::copy(row.begin(), row.begin() + static_cast<long>(rowBytes), pixels + y * rowBytes);
        }
    }
}

}  // namespace

BmpLoader::FatalHandler BmpLoader::onFatal = &ExitProcess;

Image* BmpLoader::Load(const std::string& path) {
    File file;
    if (!file.OpenData(path, DataKind::Picture)) {
        DebugLog("could not open %s!\n", path.c_str());
        NoteFatalFailure("could not open " + path + "!");
        onFatal(1);
        return nullptr;
    }
    uint8_t headers[kFileHeaderSize + kInfoHeaderSize] = {};
    size_t got = file.Read(headers, sizeof headers);
    const uint8_t* info = headers + kFileHeaderSize;
    BitmapHeader header;
    header.width = static_cast<int32_t>(Little32(info + 4));
    header.height = static_cast<int32_t>(Little32(info + 8));
    header.bitCount = Little16(info + 14);
    header.compression = Little32(info + 16);
    header.coloursUsed = Little32(info + 32);

    if (got != sizeof headers || !Acceptable(header, file.GetSize())) {
        DebugLog("Bitmap has to be 8 Bit or 24 Bit uncompressed\n");
        NoteFatalFailure(path + ": Bitmap has to be 8 Bit or 24 Bit uncompressed.");
        // Closed by hand because std::exit does not run the destructors of locals.
        file.Close();
        onFatal(1);
        return nullptr;
    }

    auto image = std::make_unique<Image>();
    image->Create(header.width, header.height, header.bitCount);
    uint32_t tableLength = ColourTableLength(header);
    if (tableLength > 0) {
        image->CreatePalette();
        uint8_t* palette = image->GetPalette();
        // Entries the file's table does not fill stay magenta (blue 255, green 0, red 255).
        for (int i = 0; i < 256; ++i) {
            palette[4 * i] = 255;
            palette[4 * i + 1] = 0;
            palette[4 * i + 2] = 255;
        }
        // At most 1024 bytes, since Acceptable refuses more than 256 entries. A 24-bit file may
        // carry a table too; reading it brings the file to its first row.
        file.Read(palette, 4 * tableLength);
    }
    ReadRows(file, header, *image);
    file.Close();
    return image.release();
}
