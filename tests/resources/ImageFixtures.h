// A data-directory test with the headless platform installed (message boxes
// and the quit message are recorded), a 5-6-5 screen format on DirectDraw and
// the bitmap loader's fatal exit replaced by a recorder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "graphics/DirectDraw.h"
#include "platform/headless/HeadlessPlatform.h"
#include "resources/BitmapFixtures.h"
#include "resources/BmpLoader.h"
#include "resources/Image.h"

namespace testfix {

// A static inside an inline function is one object for the whole program, so every test source
// that includes this header shares the same list.
inline std::vector<int>& FatalCodes() {
    static std::vector<int> codes;
    return codes;
}
// Returns to its caller instead of ending the process, so a test can look at the code afterwards.
inline void RecordFatal(int code) { FatalCodes().push_back(code); }

class ImageTestBase : public DataDirTest {
protected:
    // The old handler is saved before the recorder replaces it. Clearing the codes matters because
    // the list outlives a single test.
    void SetUp() override {
        DataDirTest::SetUp();
        headless = std::make_unique<platform::HeadlessPlatform>();
        platform::SetPlatform(headless.get());
        Use565();
        FatalCodes().clear();
        oldFatal = BmpLoader::onFatal;
        BmpLoader::onFatal = &RecordFatal;
    }
    // The base class is torn down while the headless platform is still installed. The global
    // pointer is cleared before the object it points to is destroyed.
    void TearDown() override {
        BmpLoader::onFatal = oldFatal;
        DataDirTest::TearDown();
        platform::SetPlatform(nullptr);
        headless.reset();
    }

    static void Use565() {
        DirectDraw& dd = DirectDraw::Instance();
        dd.depth = 16;
        dd.shiftR = 11;
        // Green values have five bits here and start at bit 6, although the mask also covers bit
        // 5.
        dd.shiftG = 6;
        dd.shiftB = 0;
        dd.maskR = 0xF800;
        dd.maskG = 0x07E0;
        dd.maskB = 0x001F;
    }
    static void Use32(int indexR, int indexG, int indexB, int indexA) {
        DirectDraw& dd = DirectDraw::Instance();
        dd.depth = 32;
        dd.indexR = indexR;
        dd.indexG = indexG;
        dd.indexB = indexB;
        dd.indexA = indexA;
        dd.shiftR = indexR * 8;
        dd.shiftG = indexG * 8;
        dd.shiftB = indexB * 8;
        // Index 2 gives a shift of 16 and the mask 0xFF0000. The unsigned constant keeps a shift
        // by 24 well defined.
        dd.maskR = 0xFFu << dd.shiftR;
        dd.maskG = 0xFFu << dd.shiftG;
        dd.maskB = 0xFFu << dd.shiftB;
    }

    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : headless->MessageBoxes()) texts.push_back(box.caption + ": " + box.text);
        return texts;
    }
    // Exit codes of the quit messages waiting in the queue.
    std::vector<int> QuitCodes() {
        std::vector<int> codes;
        platform::Message message;
        // Reading empties the queue: messages of other types are dropped on the way, and a second
        // call finds nothing.
        while (headless->PeekMessage(message, true))
            if (message.type == platform::MessageType::Quit) codes.push_back(message.exitCode);
        return codes;
    }

    static std::unique_ptr<Image> Make(int width, int height, int bitsPerPixel, const std::vector<uint8_t>& bytes) {
        auto image = std::make_unique<Image>();
        image->Create(width, height, bitsPerPixel);
        // The given bytes replace the whole buffer, so their number must match the size and depth;
        // an empty list keeps the buffer Create() made.
        if (!bytes.empty()) image->data = bytes;
        return image;
    }

    std::unique_ptr<platform::HeadlessPlatform> headless;
    BmpLoader::FatalHandler oldFatal = nullptr;
};

}  // namespace testfix
