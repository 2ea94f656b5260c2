// Whole-screen golden pictures: a frame of the display, compared pixel for
// pixel with a committed picture tests/screens/golden/<name>.png.
//
// A screen test runs the real program (ProgramRun) with a fixed seed and the
// harness's fixed clock, waits for the moment it wants and asserts
//     EXPECT_TRUE(MatchesGoldenScreen("title", CapturePresented(run)));
// On a mismatch the actual frame and a difference picture (differing pixels
// in magenta over a dimmed copy of the golden one) are written to
// <build>/golden-mismatch/ and named in the failure, with the number and the
// bounding box of the differing pixels.
//
// Pictures are only (re)written on request: TARVELLION_REGEN_GOLDEN=1 (or
// tests/screens/regenerate.sh). A plain run never writes a golden picture; a
// missing one is a failure. Every picture that changes must be looked at
// before it is committed.
//
// The files are 8-bit RGB PNGs whose channels are the frame's 5-6-5 values
// widened by bit replication (with an sBIT chunk saying 5/6/5), so reading
// one back gives exactly the 16-bit pixels it was made from.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class Surface;
}

namespace testsupport {

class ProgramRun;

// A 16-bit 5-6-5 picture, rows top down without padding.
struct ScreenPicture {
    int width = 0;
    int height = 0;
    std::vector<uint16_t> pixels;

    uint16_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

ScreenPicture CaptureSurface(const platform::Surface& surface);
// The frame the display presented last (the program's screen as a player sees it).
ScreenPicture CapturePresented(ProgramRun& run);

// False with a reason in `error` when the file cannot be written or read, or
// a read picture is not an 8-bit RGB(A) PNG whose colours are all 5-6-5 values.
bool WriteScreenPng(const std::string& path, const ScreenPicture& picture, std::string& error);
bool ReadScreenPng(const std::string& path, ScreenPicture& picture, std::string& error);

// tests/screens/golden in the source tree.
std::string GoldenScreenDirectory();
// Where a mismatch leaves its actual and difference pictures (in the build).
std::string GoldenMismatchDirectory();
bool RegeneratingGoldenScreens();

// Compares with <goldenDirectory>/<name>.png, or writes it when regenerating.
::testing::AssertionResult MatchesGoldenScreen(const std::string& name, const ScreenPicture& actual);
::testing::AssertionResult MatchesGoldenScreenIn(const std::string& goldenDirectory, const std::string& name,
                                                 const ScreenPicture& actual);

}  // namespace testsupport
