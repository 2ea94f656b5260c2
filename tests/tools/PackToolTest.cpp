// The pack tool as the build runs it: the real binary, on files in a
// temporary directory, checked against the bytes the game then reads.
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "resources/File.h"
#include "resources/FileLoader.h"
#include "resources/ResourceFixtures.h"

using testfix::Bytes;
using testfix::ReadBytes;
using testfix::ToBytes;
using testfix::WriteBytes;

namespace {

namespace fs = std::filesystem;

std::string NumberedName(int i) {
    // Appended rather than "f" + ...: GCC 12 warns falsely about that form.
    std::string name = std::to_string(i);
    name.insert(name.begin(), 'f');
    return name;
}

class PackToolTest : public testfix::DataDirTest {
protected:
    void SetUp() override {
        DataDirTest::SetUp();
        tool = fs::path(TARVELLION_BINARY_DIR) / "tarvellion-pack";
        ASSERT_TRUE(fs::exists(tool)) << "build the tarvellion-pack target first: " << tool;
        source = root.path / "source";
        fs::create_directories(source);
    }

    // Runs the tool; returns its exit code and keeps what it printed.
    int RunTool(const std::string& arguments) {
        fs::path outFile = root.path / "tool-out.txt";
        fs::path errFile = root.path / "tool-err.txt";
        std::string command = "\"" + tool.string() + "\" " + arguments + " >\"" + outFile.string() + "\" 2>\"" +
                              errFile.string() + "\"";
        int status = std::system(command.c_str());
        Bytes outBytes = ReadBytes(outFile), errBytes = ReadBytes(errFile);
        printed = std::string(outBytes.begin(), outBytes.end());
        complaints = std::string(errBytes.begin(), errBytes.end());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static std::string Quoted(const fs::path& path) {
        std::string quoted = path.string();
        quoted.insert(quoted.begin(), '"');
        quoted.push_back('"');
        return quoted;
    }

    // What the game reads for `name` through File: every byte, and the lines.
    static Bytes GameRead(const std::string& name) {
        File file;
        if (!file.Open(name, "rb")) return ToBytes("<not found>");
        Bytes out(static_cast<size_t>(file.GetSize()));
        if (!out.empty()) out.resize(file.Read(out.data(), out.size()));
        return out;
    }
    static std::vector<std::string> GameLines(const std::string& name) {
        File file;
        std::vector<std::string> lines;
        if (!file.Open(name, "r")) return lines;
        char buffer[256];
        while (file.ReadLine(buffer, sizeof buffer) != nullptr) lines.emplace_back(buffer);
        return lines;
    }

    std::map<std::string, Bytes> SampleFiles() {
        Bytes binary;
        for (int i = 0; i < 300; ++i) binary.push_back(static_cast<uint8_t>(i * 7));
        return {{"config.txt", ToBytes("SECTION A\r\nnumAreas 3\r\nENDSECTION\r\n")},
                {"HUDFont.fnt", ToBytes("32 0 0 8 12\n33 8 0 4 12\n")},
                {"frogjumpFrames.txt", ToBytes("3\r\n1\r\n2\r\n")},
                {"car.bmp", binary},
                {"x", ToBytes("1")}};
    }

    fs::path tool;
    fs::path source;
    std::string printed;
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
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(ReadBytes(unpacked / lower), bytes) << name;
    }
    size_t count = 0;
    for ([[maybe_unused]] const auto& item : fs::directory_iterator(unpacked)) ++count;
    EXPECT_EQ(count, files.size());

    fs::path again = root.path / "again.dat";
    ASSERT_EQ(RunTool("pack " + Quoted(unpacked) + " " + Quoted(again)), 0) << complaints;
    EXPECT_EQ(ReadBytes(again), ReadBytes(container));

    // The game's own reads: loose files first, then the container alone.
    for (const auto& [name, bytes] : files) WriteData(name, bytes);
    StartLoader();
    std::map<std::string, Bytes> loose;
    std::map<std::string, std::vector<std::string>> looseLines;
    for (const auto& [name, bytes] : files) {
        loose[name] = GameRead("data\\" + name);
        looseLines[name] = GameLines("data\\" + name);
        EXPECT_EQ(loose[name], bytes) << name;
    }
    std::vector<int> looseFrames;
    ASSERT_TRUE(FileLoader::Instance().ReadFrameSequence("frogjump", looseFrames));

    for (const auto& [name, bytes] : files) fs::remove(dataDir / name);
    fs::copy_file(container, dataDir / "Tarvellion.dat");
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

TEST_F(PackToolTest, FilesInFoldersAreStoredUnderTheGamesSeparatorAndComeBack) {
    fs::create_directories(source / "lang");
    WriteBytes(source / "lang" / "de.txt", ToBytes("pause.resume = WEITER\n"));
    WriteBytes(source / "config.txt", ToBytes("numAreas 3\n"));
    fs::path container = root.path / "c.dat";
    ASSERT_EQ(RunTool("pack " + Quoted(source) + " " + Quoted(container)), 0) << complaints;
    ASSERT_EQ(RunTool("list " + Quoted(container)), 0);
    EXPECT_NE(printed.find("data\\lang\\de.txt"), std::string::npos) << printed;

    fs::path unpacked = root.path / "unpacked";
    ASSERT_EQ(RunTool("extract " + Quoted(container) + " " + Quoted(unpacked)), 0) << complaints;
    EXPECT_EQ(ReadBytes(unpacked / "lang" / "de.txt"), ToBytes("pause.resume = WEITER\n"));

    fs::copy_file(container, dataDir / "Tarvellion.dat");
    ASSERT_TRUE(StartLoader().UsesContainer());
    EXPECT_EQ(GameRead("data\\lang\\de.txt"), ToBytes("pause.resume = WEITER\n"));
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
    EXPECT_EQ(rows, (std::vector<std::tuple<std::string, long, long>>{{"data\\a.txt", 32000, 2}, {"data\\b.txt", 32002, 5}}));
}

struct RefusalCase {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    int extraFiles;  // further one-byte files
    const char* complaint;
};

class PackRefusalTest : public PackToolTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(PackRefusalTest, RefusesWithAMessageAndWritesNothing) {
    const RefusalCase& c = GetParam();
    for (const auto& [name, text] : c.files) WriteBytes(source / name, ToBytes(text));
    for (int i = 0; i < c.extraFiles; ++i) WriteBytes(source / NumberedName(i), ToBytes("z"));
    fs::path container = root.path / "c.dat";
    EXPECT_NE(RunTool("pack " + Quoted(source) + " " + Quoted(container)), 0);
    EXPECT_NE(complaints.find(c.complaint), std::string::npos) << complaints;
    EXPECT_FALSE(fs::exists(container));
}

INSTANTIATE_TEST_SUITE_P(
    Pack, PackRefusalTest,
    ::testing::Values(RefusalCase{"name_of_48_bytes", {{std::string(43, 'n'), "x"}}, 0, "at most 47"},
                      RefusalCase{"five_hundred_files", {}, 500, "at most 499"},
                      RefusalCase{"empty_file", {{"empty.txt", ""}}, 0, "is empty"},
                      RefusalCase{"case_twins", {{"Car.bmp", "1"}, {"car.BMP", "2"}}, 0, "letter case"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(PackToolTest, LimitsThemselvesAreAccepted) {
    WriteBytes(source / std::string(42, 'n'), ToBytes("x"));  // "data\" + 42 = 47 bytes
    for (int i = 0; i < 498; ++i) WriteBytes(source / NumberedName(i), ToBytes("z"));
    fs::path container = root.path / "c.dat";
    ASSERT_EQ(RunTool("pack " + Quoted(source) + " " + Quoted(container)), 0) << complaints;
    fs::copy_file(container, dataDir / "Tarvellion.dat");
    StartLoader();
    EXPECT_EQ(GameRead("data\\" + std::string(42, 'n')), ToBytes("x"));
    EXPECT_EQ(GameRead("data\\f497"), ToBytes("z"));
}

TEST_F(PackToolTest, ExtractNeverWritesOutsideTheDirectory) {
    Bytes raw = testfix::MakeContainerRaw({{"data\\..\\evil.txt", 32000, 1},
                                           {"data\\sub/evil.txt", 32000, 1},
                                           {"data\\..", 32000, 1},
                                           {"/tmp/evil.txt", 32000, 1},
                                           {"data\\lang\\..\\..\\evil.txt", 32000, 1},
                                           {"data\\lang\\\\evil.txt", 32000, 1},
                                           {"data\\fine.txt", 32001, 1}},
                                          ToBytes("EF"));
    fs::path container = root.path / "c.dat";
    WriteBytes(container, raw);
    fs::path target = root.path / "out" / "inner";
    EXPECT_EQ(RunTool("extract " + Quoted(container) + " " + Quoted(target)), 1);
    EXPECT_EQ(ReadBytes(target / "fine.txt"), ToBytes("F"));
    size_t count = 0;
    for ([[maybe_unused]] const auto& item : fs::recursive_directory_iterator(root.path / "out")) ++count;
    EXPECT_EQ(count, 2u) << "only inner/ and fine.txt";
    EXPECT_EQ(testfix::DataDirTest::CountOf(complaints, "refused to extract"), 6u) << complaints;
}

TEST_F(PackToolTest, DamagedSlotsAreReportedAndSkipped) {
    Bytes raw = testfix::MakeContainerRaw({{std::string(48, 'q'), 32000, 1}, {"data\\far.txt", 32000, 50},
                                           {"data\\ok.txt", 32000, 2}},
                                          ToBytes("OK"));
    fs::path container = root.path / "c.dat";
    WriteBytes(container, raw);
    ASSERT_EQ(RunTool("list " + Quoted(container)), 0);
    EXPECT_NE(printed.find("data\\ok.txt"), std::string::npos);
    EXPECT_EQ(printed.find("far"), std::string::npos);
    EXPECT_NE(complaints.find("not terminated"), std::string::npos) << complaints;
    EXPECT_NE(complaints.find("beyond the end"), std::string::npos) << complaints;
}

TEST_F(PackToolTest, WrongUsageAndShortFiles) {
    EXPECT_EQ(RunTool("unpack x"), 2);
    EXPECT_NE(complaints.find("usage: tarvellion-pack"), std::string::npos);
    fs::path container = root.path / "short.dat";
    WriteBytes(container, ToBytes("tiny"));
    EXPECT_EQ(RunTool("list " + Quoted(container)), 1);
    EXPECT_NE(complaints.find("too short"), std::string::npos);
    EXPECT_EQ(RunTool("pack " + Quoted(root.path / "nowhere") + " " + Quoted(container)), 1);
}

}  // namespace
