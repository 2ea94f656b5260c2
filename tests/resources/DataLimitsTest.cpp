// Every reader of a data file refuses one larger than its kind's limit
// before reading it, with a line naming the file and then its own failure
// line; a container entry is held to the same limit. The oversized files
// are holes of the file system: no disk is spent.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "config/SettingsManager.h"
#include "graphics/Font.h"
#include "resources/BmpLoader.h"
#include "resources/DataLimits.h"
#include "resources/JpegLoader.h"
#include "resources/ResourceFixtures.h"
#include "sound/WavLoader.h"

namespace {

// Shared by the handler and the tests; SetUp clears it so that counts don't carry over.
int fatalCalls = 0;
// Returning lets Load go on to give null, so the remaining readers can run in the same process.
void CountFatal(int) { ++fatalCalls; }

// Swaps the bitmap loader's fatal handler for a counting one during each test, and builds the
// oversized files and the log lines expected for them.
class DataLimitsTest : public testfix::DataDirTest {
protected:
    void SetUp() override {
        DataDirTest::SetUp();
        oldFatal = BmpLoader::onFatal;
        BmpLoader::onFatal = &CountFatal;
        fatalCalls = 0;
    }
    void TearDown() override {
        // The handler is static and outlives the fixture, so it has to be restored for later
        // tests.
        BmpLoader::onFatal = oldFatal;
        DataDirTest::TearDown();
    }
    // data/<name> with `head` at its start, `size` bytes long in all.
    void WriteSparse(const std::string& name, const std::string& head, size_t size) {
        // The head is really written; growing the file afterwards adds bytes that read as zero.
        WriteData(name, head);
        std::filesystem::resize_file(dataDir / name, size);
    }
    // Repeats the log wording exactly, so a change to the message in the readers has to be made
    // here too.
    static std::string SizeLine(const std::string& path, size_t size, DataKind kind) {
        return path + " is " + std::to_string(size) + " bytes, more than the " + std::to_string(MaxDataBytes(kind)) +
               " a " + DataKindName(kind) + " may have.\n";
    }

    BmpLoader::FatalHandler oldFatal = nullptr;
};

TEST_F(DataLimitsTest, EachReaderRefusesAFileBeyondItsKindsLimitWithItsOwnLine) {
    struct Case {
        const char* file;
        DataKind kind;
        std::function<bool()> read;  // true when the reader accepted the file
        const char* failureLine;
    };
    // These two live outside the table because the lambdas capture them by reference and run
    // later, in the loop.
    WaveDescription wave;
    Font font;
    const Case cases[] = {
        {"big.bmp", DataKind::Picture, [] { return BmpLoader::Instance().Load("data\\big.bmp") != nullptr; },
         "could not open data\\big.bmp!\n"},
        {"big.jpg", DataKind::Picture, [] { return JpegLoader::Instance().Load("data\\big.jpg") != nullptr; },
         "can't open data\\big.jpg\n"},
        {"big.wav", DataKind::Sound, [&] { return WavLoader().Load("data\\big.wav", wave); }, ""},
        {"config.txt", DataKind::Text, [] { return SettingsManager::Instance().LoadSettings("data\\config.txt"); },
         "Settings::Load could not open file <data\\config.txt>\n"},
        {"big.fnt", DataKind::Text, [&] { return font.Load("data\\big.fnt", "BIG"); },
         "Failed to open font definition file data\\big.fnt.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // One byte over the limit is the smallest size that must be refused.
        const size_t size = MaxDataBytes(c.kind) + 1;
        WriteSparse(c.file, "BM RIFF WAVE 1 0\n", size);
        StartLoader();
        // Emptied after the start, so that the lines found below come from this reader alone and
        // not from an earlier case.
        ResetDebugLog();
        EXPECT_FALSE(c.read());
        const std::string log = Log();
        EXPECT_NE(log.find(SizeLine(std::string("data\\") + c.file, size, c.kind)), std::string::npos) << log;
        EXPECT_NE(log.find(c.failureLine), std::string::npos) << log;
    }
    // Five readers refuse, but only the bitmap one may call the handler; the JPEG reader has the
    // same kind and limit and still just returns null.
    EXPECT_EQ(fatalCalls, 1) << "the bitmap takes its fatal path, as a bad one does";
}

// The first entry starts at 32000, just behind the directory, and is one byte too long for text.
// The second follows it directly and is small. Refusing the first and reading the second shows
// that the entry's own size counts, though the whole container is over the text limit.
TEST_F(DataLimitsTest, AContainerEntryIsHeldToTheLimitOfItsKindNotTheContainer) {
    const size_t entrySize = MaxDataBytes(DataKind::Text) + 1;
    testfix::Bytes container = testfix::MakeContainerRaw(
        {{"data\\config.txt", 32000, static_cast<uint32_t>(entrySize)},
         {"data\\small.txt", static_cast<uint32_t>(32000 + entrySize), 9}},
        testfix::ToBytes("numAreas 5\n"));
    WriteContainer(container);
    // The container was built with a few payload bytes only; growing it to the end of the first
    // entry makes that entry's range lie within the file.
    std::filesystem::resize_file(dataDir / "Tarvellion.dat", 32000 + entrySize);
    {
        // Append mode writes at the current end, 32000 + entrySize, which is the second slot's
        // offset. The text is 9 bytes long, as that slot says, and must be closed before the
        // loader reads it.
        std::FILE* file = std::fopen((dataDir / "Tarvellion.dat").c_str(), "ab");
        std::fputs("small 7\n\n", file);
        std::fclose(file);
    }
    StartLoader();
    ResetDebugLog();
    SettingsManager& settings = SettingsManager::Instance();
    EXPECT_FALSE(settings.LoadSettings("data\\config.txt"));
    EXPECT_NE(Log().find(SizeLine("data\\config.txt", entrySize, DataKind::Text)), std::string::npos) << Log();
    ASSERT_TRUE(settings.LoadSettings("data\\small.txt")) << "the container itself is larger than any limit";
    EXPECT_EQ(settings.GetInt("small"), 7);
}

}  // namespace
