// The pack tool as the build runs it: the real binary, on files in a
// temporary directory, checked against the bytes the game then reads.
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/Game.h"
#include "resources/File.h"
#include "resources/FileLoader.h"
#include "resources/ResourceFixtures.h"
#include "support/ProgramHarness.h"

using testfix::Bytes;
using testfix::ReadBytes;
using testfix::ToBytes;
using testfix::WriteBytes;

namespace {

namespace fs = std::filesystem;

// Gives "f0", "f1" and so on, all distinct, for tests that need hundreds of files: with i running
// to 497 the last name is "f497".
std::string NumberedName(int i) {
    // Appended rather than "f" + ...: GCC 12 warns falsely about that form.
    std::string name = std::to_string(i);
    name.insert(name.begin(), 'f');
    return name;
}

class PackToolTest : public testfix::DataDirTest {
protected:
    // The base SetUp must run first because the source folder is made under root. A missing tool
    // is a fatal failure, so the test body does not run and the cause shows once instead of as a
    // string of failed commands.
    void SetUp() override {
        DataDirTest::SetUp();
        tool = fs::path(TARVELLION_BINARY_DIR) / "tarvellion-pack";
        ASSERT_TRUE(fs::exists(tool)) << "build the tarvellion-pack target first: " << tool;
        source = root.path / "source";
        fs::create_directories(source);
    }

    // Runs the tool; returns its exit code and keeps what it printed.
    int RunTool(const std::string& arguments) {
        // Both capture files lie beside the source folder, not in it, so a pack of source does not
        // pick them up. Each run overwrites them, so printed and complaints describe the latest
        // run alone.
        fs::path outFile = root.path / "tool-out.txt";
        fs::path errFile = root.path / "tool-err.txt";
        // The line goes through the shell. The tool and the two redirect targets are quoted here,
        // but arguments are passed as they stand, so callers wrap their paths in Quoted.
        std::string command = "\"" + tool.string() + "\" " + arguments + " >\"" + outFile.string() + "\" 2>\"" +
                              errFile.string() + "\"";
        int status = std::system(command.c_str());
        Bytes outBytes = ReadBytes(outFile), errBytes = ReadBytes(errFile);
        printed = std::string(outBytes.begin(), outBytes.end());
        complaints = std::string(errBytes.begin(), errBytes.end());
        // std::system returns a wait status, not the exit code, so the code has to be taken out of
        // it. A tool killed by a signal gives -1, which matches none of the codes 0, 1 and 2 that
        // the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Keeps a path with spaces together as one shell argument.
    static std::string Quoted(const fs::path& path) {
        std::string quoted = path.string();
        quoted.insert(quoted.begin(), '"');
        quoted.push_back('"');
        return quoted;
    }

    // What the game reads for `name` through File: every byte, and the lines.
    static Bytes GameRead(const std::string& name) {
        File file;
        // The marker text keeps a missing file apart from an empty one and shows up readably when
        // a comparison fails.
        if (!file.Open(name, "rb")) return ToBytes("<not found>");
        Bytes out(static_cast<size_t>(file.GetSize()));
        // Shrinking to the count Read returns makes a short read show up as a shorter result
        // instead of trailing zeros. An empty file skips the read, since data() of an empty vector
        // may be null.
        if (!out.empty()) out.resize(file.Read(out.data(), out.size()));
        return out;
    }
    static std::vector<std::string> GameLines(const std::string& name) {
        File file;
        std::vector<std::string> lines;
        // Opened as text, unlike GameRead. A missing file gives an empty list, just as an empty
        // file would, so tests pair this with GameRead to tell the two apart.
        if (!file.Open(name, "r")) return lines;
        char buffer[256];
        while (file.ReadLine(buffer, sizeof buffer) != nullptr) lines.emplace_back(buffer);
        return lines;
    }

    // The mix matters: CRLF and LF line ends, names with capitals, a name without an extension, a
    // one-byte file and binary data.
    std::map<std::string, Bytes> SampleFiles() {
        Bytes binary;
        // The cast keeps the low eight bits, so i = 37 gives 259 - 256 = 3. As 7 shares no factor
        // with 256, the first 256 steps hit each byte value once, zero, CR and LF included; the
        // other 44 begin the cycle again.
        for (int i = 0; i < 300; ++i) binary.push_back(static_cast<uint8_t>(i * 7));
        return {{"config.txt", ToBytes("SECTION A\r\nnumAreas 3\r\nENDSECTION\r\n")},
                {"HUDFont.fnt", ToBytes("32 0 0 8 12\n33 8 0 4 12\n")},
                {"frogjumpFrames.txt", ToBytes("3\r\n1\r\n2\r\n")},
                {"car.bmp", binary},
                {"x", ToBytes("1")}};
    }

    fs::path tool;
    fs::path source;
    // Standard output of the latest RunTool call; a test must look at it before running the tool
    // again.
    std::string printed;
    // Standard error of the latest RunTool call, also added to failed assertions to show why the
    // tool stopped.
    std::string complaints;
};

TEST_F(PackToolTest, RoundTripIsByteIdenticalAndTheGameReadsTheSameBytes) {
    auto files = SampleFiles();
    for (const auto& [name, bytes] : files) WriteBytes(source / name, bytes);
    fs::path container = root.path / "Tarvellion.dat";
    ASSERT_EQ(RunTool("pack " + Quoted(source) + " " + Quoted(container)), 0) << complaints;

    fs::path unpacked = root.path / "unpacked";
    ASSERT_EQ(RunTool("extract " + Quoted(container) + " " + Quoted(unpacked)), 0) << complaints;
    for (const auto& [name, bytes] : files) {
        std::string lower = name;
        // Packing lowers the names, so HUDFont.fnt comes back as hudfont.fnt and must be looked up
        // that way where file names are case-sensitive. The unsigned char cast is needed because
        // tolower is undefined for negative values.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(ReadBytes(unpacked / lower), bytes) << name;
    }
    // The loop above finds missing or changed files; the count finds extra ones.
    size_t count = 0;
    for ([[maybe_unused]] const auto& item : fs::directory_iterator(unpacked)) ++count;
    EXPECT_EQ(count, files.size());

    fs::path again = root.path / "again.dat";
    ASSERT_EQ(RunTool("pack " + Quoted(unpacked) + " " + Quoted(again)), 0) << complaints;
    // Equal bytes need an order that does not depend on the original capitals: HUDFont.fnt sorts
    // before car.bmp as written, but after it once lowered.
    EXPECT_EQ(ReadBytes(again), ReadBytes(container));

    // The game's own reads: loose files first, then the container alone.
    for (const auto& [name, bytes] : files) WriteData(name, bytes);
    StartLoader();
    std::map<std::string, Bytes> loose;
    std::map<std::string, std::vector<std::string>> looseLines;
    for (const auto& [name, bytes] : files) {
        // Kept as the reference for the second round, when the loose files are gone.
        loose[name] = GameRead("data\\" + name);
        looseLines[name] = GameLines("data\\" + name);
        EXPECT_EQ(loose[name], bytes) << name;
    }
    std::vector<int> looseFrames;
    ASSERT_TRUE(FileLoader::Instance().ReadFrameSequence("frogjump", looseFrames));

    // With the loose files removed, a successful read below can come from nowhere but the
    // container.
    for (const auto& [name, bytes] : files) fs::remove(dataDir / name);
    fs::copy_file(container, dataDir / "Tarvellion.dat");
    // The loader is started anew because the first start found no container in the data folder.
    ASSERT_TRUE(StartLoader().UsesContainer());
    for (const auto& [name, bytes] : files) {
        EXPECT_EQ(GameRead("data\\" + name), loose[name]) << name;
        EXPECT_EQ(GameLines("data\\" + name), looseLines[name]) << name;
    }
    std::vector<int> packedFrames;
    ASSERT_TRUE(FileLoader::Instance().ReadFrameSequence("frogjump", packedFrames));
    EXPECT_EQ(packedFrames, looseFrames);
    EXPECT_EQ(packedFrames, (std::vector<int>{3, 1, 2}));
}

TEST_F(PackToolTest, FoldersArePackedWithTheirNamesAndWhatIsNotGameDataIsSkippedOnOneLine) {
    const std::map<std::string, Bytes> kept = {{"config.txt", ToBytes("numAreas 3\n")},
                                               {"lang/de/TitleMenu.bmp", ToBytes("deutsch")},
                                               {"lang/ru/titlemenu.bmp", ToBytes("russki")},
                                               {"lang/debug.txt", ToBytes("a folder's file of that name is data")}};
    // These eight files and the broken link below make the nine skipped entries. Names such as
    // debug.txt are left out at the top level alone, as lang/debug.txt is kept, while a leading
    // dot also counts inside folders, as lang/de/.notes shows.
    const std::vector<std::string> left = {".stamp", ".git/objects/1", "HighScore.txt", "HighScore.txt.tmp",
                                           "tarvellion.cfg", "debug.txt", "Tarvellion.dat", "lang/de/.notes"};
    for (const auto& [name, bytes] : kept) {
        fs::create_directories((source / name).parent_path());
        WriteBytes(source / name, bytes);
    }
    for (const std::string& name : left) {
        fs::create_directories((source / name).parent_path());
        // An empty file normally makes pack refuse, so an empty .stamp also proves that skipping
        // comes before that check.
        WriteBytes(source / name, name == ".stamp" ? Bytes{} : ToBytes("not data"));
    }
    // A link to nothing is neither a file nor a folder; it must be skipped and named, not stop the
    // pack.
    fs::create_symlink(root.path / "nowhere", source / "lang" / "broken");
    fs::path container = root.path / "packed.dat";
    ASSERT_EQ(RunTool("pack " + Quoted(source) + " " + Quoted(container)), 0) << complaints;
    // The skipped names are in byte order: dot, capitals, then small letters. The folder .git/
    // stands once for all it holds. The size is the 32000 bytes before the first file's data plus
    // the four contents, 32060 in all.
    EXPECT_EQ(printed,
              "skipped 9 (hidden, or not the game's data): .git/ .stamp HighScore.txt HighScore.txt.tmp Tarvellion.dat "
              "debug.txt lang/broken lang/de/.notes tarvellion.cfg\n"
              "packed 4 files into " + container.string() + " (" +
                  std::to_string(32000 + 11 + 7 + 6 + 36) + " bytes)\n");
    EXPECT_EQ(complaints, "");

    ASSERT_EQ(RunTool("list " + Quoted(container)), 0) << complaints;
    std::istringstream lines(printed);
    std::vector<std::string> names;
    // Splitting at white space works because no name here holds a space. Offsets and sizes are
    // read just to step over them; ListPrintsNameOffsetAndSize checks those.
    for (std::string name, offset, size; lines >> name >> offset >> size;) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"data\\config.txt", "data\\lang\\de\\titlemenu.bmp",
                                               "data\\lang\\debug.txt", "data\\lang\\ru\\titlemenu.bmp"}));

    // The game finds them by folder, with either separator.
    fs::copy_file(container, dataDir / "Tarvellion.dat");
    ASSERT_TRUE(StartLoader().UsesContainer());
    EXPECT_EQ(GameRead("data\\lang\\de\\titlemenu.bmp"), ToBytes("deutsch"));
    // The stored name is lower case with backslashes, so this read tests both the slash and the
    // capitals.
    EXPECT_EQ(GameRead("data/lang/ru/TitleMenu.bmp"), ToBytes("russki"));

    // Unpacked, the folders come back, and packing them again gives the same bytes.
    fs::path unpacked = root.path / "unpacked";
    ASSERT_EQ(RunTool("extract " + Quoted(container) + " " + Quoted(unpacked)), 0) << complaints;
    EXPECT_EQ(ReadBytes(unpacked / "lang/de/titlemenu.bmp"), ToBytes("deutsch"));
    EXPECT_EQ(ReadBytes(unpacked / "lang/ru/titlemenu.bmp"), ToBytes("russki"));
    fs::path again = root.path / "again.dat";
    ASSERT_EQ(RunTool("pack " + Quoted(unpacked) + " " + Quoted(again)), 0) << complaints;
    EXPECT_EQ(ReadBytes(again), ReadBytes(container));
}

// The build's own data folder, packed as a player would pack it, and the
// whole program on a data folder that holds nothing but that container: it
// loads, reaches the title and plays a level.
TEST_F(PackToolTest, TheGamesOwnDataFolderPacksAndTheGamePlaysFromTheContainerAlone) {
    if (!testsupport::HasBuildData()) GTEST_SKIP() << "the data tool has not written " << testsupport::BuildDataDirectory();
    fs::path container = root.path / "Tarvellion.dat";
    ASSERT_EQ(RunTool("pack " + Quoted(testsupport::BuildDataDirectory()) + " " + Quoted(container)), 0) << complaints;
    // The build folder's own .stamp must appear in the skipped list, which shows that pack left it
    // out instead of refusing it as empty.
    EXPECT_NE(printed.find(" .stamp"), std::string::npos) << printed;

    testsupport::ProgramRun run;
    for (const auto& item : fs::directory_iterator(run.dataDir)) fs::remove_all(item.path());
    fs::copy_file(container, fs::path(run.dataDir) / "Tarvellion.dat");
    bool title = false, played = false;
    size_t levelObjects = 0;
    int since = 0;
    const int code = run.Run(
        [&](testsupport::ProgramRun& r) {
            Game& game = Game::Instance();
            // Because && stops early, since goes up only in title-menu calls before the key press.
            // The 21st such call presses S.
            if (game.state == GS_TITLE_MENU && !title && ++since > 20) {
                title = true;
                r.Key('S');
            } else if (game.state == GS_PLAYING && !played) {
                // This branch runs once, on the first call that sees the level. It resets since,
                // which still holds 21 from the title, so that the wait before quitting is a full
                // 251 calls.
                played = true;
                levelObjects = game.levelObjects.size();
                since = 0;
            } else if (played && ++since > 250) {
                r.Quit();
            }
        },
        20000);
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(run.TimedOut());
    EXPECT_TRUE(title);
    EXPECT_TRUE(played);
    EXPECT_TRUE(FileLoader::Instance().UsesContainer());
    const std::string log = run.Log();
    // An exit code of 0 would not reveal a file the game logged as missing and went on without, so
    // the log is searched as well.
    for (const char* fault : {"Could not find file in container", "Failed to load", "Failed to open", "Invalid"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault;
    EXPECT_GT(levelObjects, 0u) << "the level's objects were read";
}

TEST_F(PackToolTest, ListPrintsNameOffsetAndSize) {
    WriteBytes(source / "B.txt", ToBytes("12345"));
    WriteBytes(source / "a.txt", ToBytes("xy"));
    fs::path container = root.path / "c.dat";
    ASSERT_EQ(RunTool("pack " + Quoted(source) + " " + Quoted(container)), 0) << complaints;
    ASSERT_EQ(RunTool("list " + Quoted(container)), 0) << complaints;
    std::istringstream lines(printed);
    std::vector<std::tuple<std::string, long, long>> rows;
    std::string name;
    long offset, size;
    while (lines >> name >> offset >> size) rows.emplace_back(name, offset, size);
    // B.txt was written first but comes second, lowered and sorted. Data is laid end to end
    // without padding: a.txt takes 2 bytes at 32000, so b.txt starts at 32002.
    EXPECT_EQ(rows, (std::vector<std::tuple<std::string, long, long>>{{"data\\a.txt", 32000, 2}, {"data\\b.txt", 32002, 5}}));
}

struct RefusalCase {
    // Also the suffix of the generated test name, so it must be unique and hold just letters,
    // digits and underscores.
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    int extraFiles;  // further one-byte files
    // A part of the expected message, so the wording around it may change.
    const char* complaint;
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test base beside the one PackToolTest already has.
class PackRefusalTest : public PackToolTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(PackRefusalTest, RefusesWithAMessageAndWritesNothing) {
    const RefusalCase& c = GetParam();
    for (const auto& [name, text] : c.files) {
        fs::create_directories((source / name).parent_path());
        WriteBytes(source / name, ToBytes(text));
    }
    for (int i = 0; i < c.extraFiles; ++i) WriteBytes(source / NumberedName(i), ToBytes("z"));
    fs::path container = root.path / "c.dat";
    EXPECT_NE(RunTool("pack " + Quoted(source) + " " + Quoted(container)), 0);
    // Any nonzero result passes the check above, a crash included; the message shows that the tool
    // refused for the expected reason.
    EXPECT_NE(complaints.find(c.complaint), std::string::npos) << complaints;
    EXPECT_FALSE(fs::exists(container));
}

// The name limit counts the stored path: "data\" is 5 bytes, so 5 + 43 = 48, and with the 8 bytes
// of "lang/de/" 5 + 8 + 35 = 48, each one too many. The case twins would end up under the same
// lowered name.
INSTANTIATE_TEST_SUITE_P(
    Pack, PackRefusalTest,
    ::testing::Values(RefusalCase{"name_of_48_bytes", {{std::string(43, 'n'), "x"}}, 0, "at most 47"},
                      RefusalCase{"name_of_48_bytes_in_a_folder", {{"lang/de/" + std::string(35, 'n'), "x"}}, 0,
                                  "at most 47"},
                      RefusalCase{"five_hundred_files", {}, 500, "at most 499"},
                      RefusalCase{"empty_file", {{"empty.txt", ""}}, 0, "is empty"},
                      RefusalCase{"case_twins", {{"Car.bmp", "1"}, {"car.BMP", "2"}}, 0, "letter case"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(PackToolTest, LimitsThemselvesAreAccepted) {
    WriteBytes(source / std::string(42, 'n'), ToBytes("x"));  // "data\" + 42 = 47 bytes
    // With the long name above this makes 499 files, the most allowed; the refusal case uses 500.
    for (int i = 0; i < 498; ++i) WriteBytes(source / NumberedName(i), ToBytes("z"));
    fs::path container = root.path / "c.dat";
    ASSERT_EQ(RunTool("pack " + Quoted(source) + " " + Quoted(container)), 0) << complaints;
    fs::copy_file(container, dataDir / "Tarvellion.dat");
    StartLoader();
    EXPECT_EQ(GameRead("data\\" + std::string(42, 'n')), ToBytes("x"));
    EXPECT_EQ(GameRead("data\\f497"), ToBytes("z"));
}

TEST_F(PackToolTest, ExtractNeverWritesOutsideTheDirectory) {
    // The container is built by hand because pack would not produce such names. The data "EF"
    // starts at 32000, so fine.txt at 32001 holds "F".
    Bytes raw = testfix::MakeContainerRaw({{"data\\..\\evil.txt", 32000, 1},
                                           {"data\\sub/evil.txt", 32000, 1},
                                           {"data\\..", 32000, 1},
                                           {"/tmp/evil.txt", 32000, 1},
                                           {"data\\fine.txt", 32001, 1}},
                                          ToBytes("EF"));
    fs::path container = root.path / "c.dat";
    WriteBytes(container, raw);
    fs::path target = root.path / "out" / "inner";
    // Refused names make the exit code 1, yet the good entry is still extracted.
    EXPECT_EQ(RunTool("extract " + Quoted(container) + " " + Quoted(target)), 1);
    EXPECT_EQ(ReadBytes(target / "fine.txt"), ToBytes("F"));
    size_t count = 0;
    // The target lies one level below out, so a file that climbed one step with ".." would land in
    // out and be counted. The absolute path would not, so the four refusal messages have to
    // account for it.
    for ([[maybe_unused]] const auto& item : fs::recursive_directory_iterator(root.path / "out")) ++count;
    EXPECT_EQ(count, 2u) << "only inner/ and fine.txt";
    EXPECT_EQ(testfix::DataDirTest::CountOf(complaints, "refused to extract"), 4u) << complaints;
}

TEST_F(PackToolTest, DamagedSlotsAreReportedAndSkipped) {
    // The 48 letters leave no room for a terminator, and far.txt claims 50 bytes where 2 exist.
    // ok.txt ends exactly at the end of the data, which is still valid.
    Bytes raw = testfix::MakeContainerRaw({{std::string(48, 'q'), 32000, 1}, {"data\\far.txt", 32000, 50},
                                           {"data\\ok.txt", 32000, 2}},
                                          ToBytes("OK"));
    fs::path container = root.path / "c.dat";
    WriteBytes(container, raw);
    // Unlike an extract with refused names, list still returns 0 when it skips damaged slots.
    ASSERT_EQ(RunTool("list " + Quoted(container)), 0);
    EXPECT_NE(printed.find("data\\ok.txt"), std::string::npos);
    EXPECT_EQ(printed.find("far"), std::string::npos);
    EXPECT_NE(complaints.find("not terminated"), std::string::npos) << complaints;
    EXPECT_NE(complaints.find("beyond the end"), std::string::npos) << complaints;
}

TEST_F(PackToolTest, WrongUsageAndShortFiles) {
    // An unknown command gives 2; a known command that fails on its input gives 1, as the two
    // checks below show.
    EXPECT_EQ(RunTool("unpack x"), 2);
    EXPECT_NE(complaints.find("usage: tarvellion-pack"), std::string::npos);
    fs::path container = root.path / "short.dat";
    WriteBytes(container, ToBytes("tiny"));
    EXPECT_EQ(RunTool("list " + Quoted(container)), 1);
    EXPECT_NE(complaints.find("too short"), std::string::npos);
    EXPECT_EQ(RunTool("pack " + Quoted(root.path / "nowhere") + " " + Quoted(container)), 1);
}

}  // namespace
