// What the desktop build shows, for the browser test to hold the canvas
// against (web/test/browser-test.mjs):
//
//   tarvellion-reference-frames OUT_DIR [HIGHSCORE_FILE]
//
// runs the whole program on the headless platform with the build's data and
// writes OUT_DIR/title.ppm, the title menu 3 s after loading, converted to
// 8-bit colour exactly as the SDL presenter converts it, and
// OUT_DIR/title-mask.pgm, white where that pixel stays the same for the next
// 5 s (whatever moves is left out). Then the same for the high-score screen
// (G on the title menu): highscores.ppm and highscores-mask.pgm, with the
// table of HIGHSCORE_FILE, or the default one a first start writes.
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/SdlPresenter.h"
#include "support/ProgramHarness.h"

namespace {

constexpr int kSettleWaits = 150;  // 3 s at 20 ms a wait
constexpr int kWatchWaits = 250;   // 5 s more
constexpr int kHighScoreKey = 'G';

struct Capture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> first;  // 0x00RRGGBB
    std::vector<uint8_t> steady;  // 1 while the pixel has not changed
};

void Sample(testsupport::ProgramRun& run, Capture& capture) {
    const platform::Surface* frame = run.machine.GetPrimarySurface();
    if (frame == nullptr) return;
    const bool firstSample = capture.first.empty();
    if (firstSample) {
        capture.width = frame->Width();
        capture.height = frame->Height();
        capture.first.resize(size_t(capture.width) * capture.height);
        capture.steady.assign(capture.first.size(), 1);
    }
    for (int y = 0; y < capture.height; ++y) {
        for (int x = 0; x < capture.width; ++x) {
            const uint32_t rgb =
                platform::SdlPresenter::ToArgb8888(frame->Data()[size_t(y) * frame->PitchPixels() + x]) & 0xFFFFFFu;
            const size_t at = size_t(y) * capture.width + x;
            if (firstSample) {
                capture.first[at] = rgb;
            } else if (capture.first[at] != rgb) {
                capture.steady[at] = 0;
            }
        }
    }
}

bool Write(const std::string& path, const Capture& capture) {
    FILE* frame = std::fopen((path + ".ppm").c_str(), "wb");
    FILE* mask = std::fopen((path + "-mask.pgm").c_str(), "wb");
    bool ok = frame != nullptr && mask != nullptr;
    if (ok) {
        std::fprintf(frame, "P6\n%d %d\n255\n", capture.width, capture.height);
        std::fprintf(mask, "P5\n%d %d\n255\n", capture.width, capture.height);
        for (size_t i = 0; i < capture.first.size(); ++i) {
            const uint32_t rgb = capture.first[i];
            const unsigned char bytes[3] = {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)};
            std::fwrite(bytes, 1, 3, frame);
            std::fputc(capture.steady[i] ? 255 : 0, mask);
        }
    }
    if (frame != nullptr) ok = std::fclose(frame) == 0 && ok;
    if (mask != nullptr) ok = std::fclose(mask) == 0 && ok;
    return ok && !capture.first.empty();
}

// Runs the program to the title (and, with `key`, on to the screen that key
// opens) and watches the settled picture.
bool Record(const std::string& highScoreText, int key, const std::string& path) {
    testsupport::ProgramRun run(highScoreText);
    Capture capture;
    const int start = kSettleWaits * (key != 0 ? 2 : 1);
    run.Run(
        [&](testsupport::ProgramRun& r) {
            if (key != 0 && r.Waits() == kSettleWaits) r.Key(key);
            if (r.Waits() >= start) Sample(r, capture);
            if (r.Waits() == start + kWatchWaits) r.Quit();
        },
        start + kWatchWaits + 100);
    if (!Write(path, capture)) {
        std::fprintf(stderr, "tarvellion-reference-frames: could not write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: tarvellion-reference-frames OUT_DIR [HIGHSCORE_FILE]\n");
        return 2;
    }
    if (!testsupport::HasBuildData()) {
        std::fprintf(stderr, "tarvellion-reference-frames: no generated data in %s\n",
                     testsupport::BuildDataDirectory().c_str());
        return 1;
    }
    const std::string out = argv[1];
    std::string table;
    if (argc == 3) {
        table = testsupport::ReadWholeFile(argv[2]);
        if (table.empty()) {
            std::fprintf(stderr, "tarvellion-reference-frames: cannot read %s\n", argv[2]);
            return 1;
        }
    }
    return Record("", 0, out + "/title") && Record(table, kHighScoreKey, out + "/highscores") ? 0 : 1;
}
