/*
 * Checks how File, FileUtil and FileLoader find and read data, both from loose files in the data
 * folder and from the Tarvellion.dat container. A test writes its files or a container first and
 * then calls StartLoader, because a container that is present replaces the loose files altogether.
 * Entries sit behind a 32000-byte directory and are read as if they were separate files, with
 * their own size, position and end. Damaged slots, missing names and special files must fail with
 * a log line while the good entries stay readable.
 */
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "resources/File.h"
#include "resources/FileLoader.h"
#include "resources/ResourceFixtures.h"

using testfix::Bytes;
using testfix::MakeContainer;
using testfix::MakeContainerRaw;
using testfix::Slot;
using testfix::ToBytes;

namespace {

// Adds two readers to the data folder fixture: one gathers raw bytes, the other goes line by line
// the way a text parser would.
class FileTest : public testfix::DataDirTest {
protected:
    std::string ReadAll(const std::string& path) {
        File file;
        // The marker tells a failed open from a file that opened but was empty.
        if (!file.Open(path, "rb")) return "<closed>";
        std::string out;
        // Seven bytes is shorter than most contents used here, so reading takes several calls and
        // the position must carry over between them.
        char chunk[7];
        for (size_t got; (got = file.Read(chunk, sizeof chunk)) > 0;) out.append(chunk, got);
        return out;
    }
    // The buffer size includes the terminating zero, so a size of 4 yields pieces of at most 3
    // characters.
    std::vector<std::string> ReadLines(File& file, int bufferSize = 1024) {
        std::vector<std::string> lines;
        std::vector<char> buffer(bufferSize);
        while (!file.IsEOF()) {
            // Stops on a null result too, so a reader that failed before the end could not loop
            // for ever.
            if (file.ReadLine(buffer.data(), bufferSize) == nullptr) break;
            lines.emplace_back(buffer.data());
        }
        return lines;
    }
};

TEST_F(FileTest, LooseFileIsFoundUnderTheHostDataDirectory) {
    WriteData("config.txt", "numAreas 3\n");
    FileLoader& loader = StartLoader();
    EXPECT_FALSE(loader.UsesContainer());
    EXPECT_TRUE(loader.Exists("data\\config.txt"));
    EXPECT_FALSE(loader.Exists("data\\missing.txt"));
    EXPECT_EQ(ReadAll(loader.GetDataDir() + "config.txt"), "numAreas 3\n");
    // HostPath swaps the data prefix for the host folder and turns backslashes into slashes; the
    // file need not exist.
    EXPECT_EQ(FileUtil::HostPath("data\\sub\\x.txt"), dataDir.string() + "/sub/x.txt");
}

// The file is on disk in lower case and asked for in mixed case, which a case-sensitive host file
// system would not match by itself.
TEST_F(FileTest, LooseFileNamesAreCaseBlindLikeTheContainer) {
    WriteData("hudfont.fnt", "glyphs");
    StartLoader();
    EXPECT_TRUE(FileUtil::FileExists("data\\HUDFont.fnt"));
    EXPECT_EQ(ReadAll("data\\HUDFont.fnt"), "glyphs");
}

// Neither a miss nor a hit may be remembered: the file appears after the first lookup and is gone
// again before the last.
TEST_F(FileTest, CaseBlindLookupSeesAFileAddedJustAfterAMiss) {
    StartLoader();
    EXPECT_FALSE(FileUtil::FileExists("data\\LATE.txt"));
    WriteData("late.txt", "now");
    EXPECT_TRUE(FileUtil::FileExists("data\\LATE.txt"));
    std::filesystem::remove(dataDir / "late.txt");
    EXPECT_FALSE(FileUtil::FileExists("data\\LATE.txt"));
}

// Measuring the size must not move the reader: after two bytes the next one read has to be '2',
// the third.
TEST_F(FileTest, GetSizeKeepsTheLooseFilePosition) {
    WriteData("a.bin", "0123456789");
    StartLoader();
    File file;
    ASSERT_TRUE(file.Open("data\\a.bin", "rb"));
    char two[2];
    ASSERT_EQ(file.Read(two, 2), 2u);
    EXPECT_EQ(file.GetSize(), 10);
    EXPECT_EQ(file.Tell(), 2);
    char next;
    ASSERT_EQ(file.Read(&next, 1), 1u);
    EXPECT_EQ(next, '2');
}

// IsEOF looks at the position, unlike the C feof, which turns true only after a read has run into
// the end. Loops that test it before ReadLine therefore get no extra empty line.
TEST_F(FileTest, LooseIsEOFOnceThePositionReachesTheEnd) {
    WriteData("a.txt", "ab\r\n");
    StartLoader();
    File file;
    ASSERT_TRUE(file.Open("data\\a.txt", "r"));
    EXPECT_FALSE(file.IsEOF());
    char line[16];
    ASSERT_NE(file.ReadLine(line, sizeof line), nullptr);
    EXPECT_STREQ(line, "ab\r\n");
    EXPECT_TRUE(file.IsEOF());
    // A mark that would vanish if ReadLine cleared or filled the buffer at the end.
    line[0] = 'Z';
    EXPECT_EQ(file.ReadLine(line, sizeof line), nullptr);
    EXPECT_EQ(line[0], 'Z') << "the buffer stays untouched at the end";
}

// A FIFO at a data file's name hung the game in open(); a folder at it
// read as an empty file. Both are refused, named in the log, and the
// reader's own failure follows.
TEST_F(FileTest, AFifoOrAFolderAtADataNameIsRefusedWithoutWaiting) {
    // Nothing ever writes to this FIFO, so a plain blocking open for reading would wait for ever.
    ASSERT_EQ(mkfifo((dataDir / "config.txt").c_str(), 0644), 0);
    std::filesystem::create_directory(dataDir / "credits.txt");
    FileLoader& loader = StartLoader();
    File file;
    EXPECT_FALSE(file.Open("data\\config.txt", "r"));
    // A folder counts as absent for Exists as well, and that lookup alone has to log the refusal.
    EXPECT_FALSE(loader.Exists("data\\credits.txt"));
    const std::string log = Log();
    EXPECT_NE(log.find("Cannot read <" + (dataDir / "config.txt").string() + ">: it is a FIFO, not a regular file.\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Cannot read <" + (dataDir / "credits.txt").string() +
                       ">: it is a directory, not a regular file.\n"),
              std::string::npos)
        << log;
}

TEST_F(FileTest, FileLengthOfMissingFileLogsAndIsZero) {
    StartLoader();
    WriteData("five.bin", "12345");
    EXPECT_EQ(FileUtil::FileLength("data\\five.bin"), 5);
    EXPECT_EQ(FileUtil::FileLength("data\\none.bin"), 0);
    // The returned zero alone does not say that the file is missing, so the log line has to.
    EXPECT_NE(Log().find("FileUtil::FileLength: file not found: data\\none.bin\n"), std::string::npos);
}

TEST_F(FileTest, WritesGoToDiskAndPrintfFormats) {
    StartLoader();
    {
        File file;
        ASSERT_TRUE(file.Open("data\\HighScore.txt", "w"));
        file.Printf("%s %d\n", "Anna", 1200);
        EXPECT_EQ(file.Write("x", 1), 1u);
    }
    EXPECT_EQ(testfix::ReadBytes(dataDir / "HighScore.txt"), ToBytes("Anna 1200\nx"));
}

// The stored name is lower case and is found under two other spellings.
TEST_F(FileTest, ContainerLookupIsCaseInsensitiveInEffect) {
    WriteContainer(MakeContainer({{"data\\config.txt", ToBytes("from container")}}));
    FileLoader& loader = StartLoader();
    EXPECT_TRUE(loader.UsesContainer());
    EXPECT_TRUE(loader.Exists("DATA\\Config.TXT"));
    EXPECT_EQ(ReadAll("data\\CONFIG.txt"), "from container");
}

// Folders inside the container: a slash in the stored name or in the name
// asked for is the same as a backslash, and the first of two names that
// differ only there is the one found.
TEST_F(FileTest, ContainerFoldersMatchWithEitherSeparator) {
    WriteContainer(MakeContainer({{"data\\lang\\de\\a.txt", ToBytes("backslashes")},
                                  {"data\\lang/ru/b.txt", ToBytes("slashes")},
                                  {"data\\lang\\ru\\b.txt", ToBytes("twin")}}));
    StartLoader();
    EXPECT_EQ(ReadAll("data/lang/de/a.txt"), "backslashes");
    EXPECT_EQ(ReadAll("data\\lang\\ru\\b.txt"), "slashes");
    EXPECT_EQ(ReadAll("data/lang/ru/b.txt"), "slashes");
}

// There is no fallback: b.txt exists on disk but not in the container, so both the lookup and the
// open fail.
TEST_F(FileTest, ContainerPresentMeansLooseFilesAreIgnored) {
    WriteContainer(MakeContainer({{"data\\a.txt", ToBytes("packed")}}));
    WriteData("a.txt", "loose");
    WriteData("b.txt", "loose only");
    StartLoader();
    EXPECT_EQ(ReadAll("data\\a.txt"), "packed");
    EXPECT_FALSE(FileUtil::FileExists("data\\b.txt"));
    File file;
    EXPECT_FALSE(file.Open("data\\b.txt", "r"));
    EXPECT_NE(Log().find("Could not find file in container data\\b.txt\n"), std::string::npos);
}

// The three slots point at the same valid offset, so b.txt is absent only because it comes after
// the slot of size 0.
TEST_F(FileTest, SizeZeroSlotEndsTheDirectory) {
    std::string text = "abc";
    WriteContainer(MakeContainerRaw({{"data\\a.txt", 32000, 3}, {"data\\gap.txt", 32000, 0}, {"data\\b.txt", 32000, 3}},
                                    ToBytes(text)));
    FileLoader& loader = StartLoader();
    EXPECT_TRUE(loader.Exists("data\\a.txt"));
    EXPECT_FALSE(loader.Exists("data\\gap.txt"));
    EXPECT_FALSE(loader.Exists("data\\b.txt"));
}

// One broken slot together with a piece of the log line that has to report it.
struct DamagedSlotCase {
    const char* what;
    Slot bad;
    const char* logPiece;
};

class DamagedSlotTest : public FileTest, public ::testing::WithParamInterface<DamagedSlotCase> {};

TEST_P(DamagedSlotTest, DamagedSlotIsAbsentAndLoggedOnce) {
    const DamagedSlotCase& c = GetParam();
    Bytes payload = ToBytes("goodbytes");
    // The damaged slot comes first, so the good one is found only if the scan goes on past it.
    WriteContainer(MakeContainerRaw({c.bad, {"data\\good.txt", 32000, 9}}, payload));
    FileLoader& loader = StartLoader();
    // The name field holds 48 bytes, so an unterminated name is asked for by the part that fits;
    // shorter names are unchanged.
    std::string badName = c.bad.name.substr(0, 48);
    File file;
    // Six failed lookups in all, yet the damage may be logged only once.
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_FALSE(loader.Exists(badName));
        EXPECT_FALSE(file.Open(badName, "rb"));
    }
    EXPECT_EQ(ReadAll("data\\good.txt"), "goodbytes") << "slots after a damaged one still count";
    EXPECT_EQ(CountOf(Log(), c.logPiece), 1u) << Log();
}

// The payload is 9 bytes, so the container ends at 32009. The past end case needs 32005 + 5 =
// 32010, one byte too many. The last two wrap in 32 bits: 0xFFFFFFF0 + 0x20 becomes 0x10 and 32000
// + 0xFFFFFFFF becomes 31999, which would both look as if they lay inside the file. The
// unterminated case has a good range, so only its name can be at fault.
INSTANTIATE_TEST_SUITE_P(
    Container, DamagedSlotTest,
    ::testing::Values(
        DamagedSlotCase{"unterminated", {std::string(48, 'n'), 32000, 4}, "unterminated name"},
        DamagedSlotCase{"past end", {"data\\far.txt", 32005, 5}, "beyond the end"},
        DamagedSlotCase{"offset far away", {"data\\far.txt", 0xFFFFFFF0u, 0x20}, "beyond the end"},
        DamagedSlotCase{"huge size", {"data\\far.txt", 32000, 0xFFFFFFFFu}, "beyond the end"}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so spaces are
        // replaced.
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST_F(FileTest, ContainerEntryPresentsExactlyItsBytes) {
    WriteContainer(MakeContainer({{"data\\one.txt", ToBytes("first")}, {"data\\two.txt", ToBytes("second")}}));
    StartLoader();
    EXPECT_EQ(ReadAll("data\\one.txt"), "first");
    EXPECT_EQ(ReadAll("data\\two.txt"), "second");

    File one;
    ASSERT_TRUE(one.Open("data\\one.txt", "rb"));
    EXPECT_EQ(one.GetSize(), 5);
    char buffer[64];
    // Asks for 64 bytes and gets 5, although the bytes of the other entry are in the same
    // container file.
    EXPECT_EQ(one.Read(buffer, sizeof buffer), 5u);
    EXPECT_EQ(one.Read(buffer, sizeof buffer), 0u);
    EXPECT_TRUE(one.IsEOF());
    // The first argument picks the base: 0 the start of the entry, 1 the current position, 2 its
    // end. The steps go to 1, then 1 + 2 = 3, then 5 - 1 = 4, where the last letter of "first" is
    // read.
    one.Seek(0, 1);
    EXPECT_EQ(one.Tell(), 1);
    one.Seek(1, 2);
    EXPECT_EQ(one.Tell(), 3);
    one.Seek(2, -1);
    EXPECT_EQ(one.Tell(), 4);
    EXPECT_EQ(one.Read(buffer, 4), 1u);
    EXPECT_EQ(buffer[0], 't');
    // 5 + 100 would leave the entry, so the position is held at 5 and the next read gives nothing.
    one.Seek(2, 100);
    EXPECT_EQ(one.Tell(), 5) << "a seek stays inside the entry";
    EXPECT_EQ(one.Read(buffer, 1), 0u);
}

// Both files are open on one container, so each has to keep its own position: a read from one must
// not move the other.
TEST_F(FileTest, TwoContainerEntriesReadAlternatelyStayIndependent) {
    WriteContainer(MakeContainer({{"data\\one.txt", ToBytes("abcdef")}, {"data\\two.txt", ToBytes("UVWXYZ")}}));
    StartLoader();
    File one, two;
    ASSERT_TRUE(one.Open("data\\one.txt", "rb"));
    ASSERT_TRUE(two.Open("data\\two.txt", "rb"));
    std::string mixed;
    char c;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(one.Read(&c, 1), 1u);
        mixed += c;
        ASSERT_EQ(two.Read(&c, 1), 1u);
        mixed += c;
    }
    EXPECT_EQ(mixed, "aUbVcW");
}

// The last line ends exactly where the entry does. Reading has to stop there, with no empty third
// line and without the text of the next entry.
TEST_F(FileTest, ReadLineToTheEndOfACrLfEntry) {
    WriteContainer(MakeContainer({{"data\\lines.txt", ToBytes("one\r\ntwo\r\n")}, {"data\\next.txt", ToBytes("NEXT\r\n")}}));
    StartLoader();
    File file;
    ASSERT_TRUE(file.Open("data\\lines.txt", "r"));
    EXPECT_EQ(ReadLines(file), (std::vector<std::string>{"one\r\n", "two\r\n"}));
    EXPECT_TRUE(file.IsEOF());
}

TEST_F(FileTest, ReadLineNeverRunsIntoTheNextEntry) {
    WriteContainer(MakeContainer({{"data\\a.txt", ToBytes("no newline")}, {"data\\b.txt", ToBytes("B line\n")}}));
    StartLoader();
    File file;
    ASSERT_TRUE(file.Open("data\\a.txt", "r"));
    EXPECT_EQ(ReadLines(file), (std::vector<std::string>{"no newline"}));
    // Opening again on the same File starts from the beginning. The ten characters then come in
    // pieces of 3, 3, 3 and 1, each ended by a zero in the 4-byte buffer.
    ASSERT_TRUE(file.Open("data\\a.txt", "r"));
    EXPECT_EQ(ReadLines(file, 4), (std::vector<std::string>{"no ", "new", "lin", "e"}));
}

// Container entries are read-only: Write reports 0 bytes, Printf has no effect, and the entry
// reads back unchanged.
TEST_F(FileTest, WriteOnAContainerFileReturnsZero) {
    WriteContainer(MakeContainer({{"data\\a.txt", ToBytes("keep")}}));
    StartLoader();
    {
        File file;
        ASSERT_TRUE(file.Open("data\\a.txt", "rb"));
        EXPECT_EQ(file.Write("XXXX", 4), 0u);
        file.Printf("YYYY");
    }
    EXPECT_EQ(ReadAll("data\\a.txt"), "keep");
}

TEST_F(FileTest, ClosingAContainerFileKeepsTheSharedHandleOpen) {
    WriteContainer(MakeContainer({{"data\\a.txt", ToBytes("A")}, {"data\\b.txt", ToBytes("B")}}));
    StartLoader();
    {
        File file;
        ASSERT_TRUE(file.Open("data\\a.txt", "rb"));
    }
    EXPECT_EQ(ReadAll("data\\b.txt"), "B");
}

TEST_F(FileTest, UnreadableContainerIsReported) {
    WriteContainer(ToBytes("short"));
    // Starts the loader by hand instead of through StartLoader, because the result of Open is what
    // is checked here. UsesContainer is already true before Open, so it depends on the file being
    // there and not on its being readable.
    DestroyAllSingletons();
    FileLoader& fresh = FileLoader::Instance();
    EXPECT_TRUE(fresh.UsesContainer());
    EXPECT_FALSE(fresh.Open()) << "fewer than 32000 directory bytes";
    EXPECT_FALSE(fresh.Exists("data\\anything"));
}

// The text of a frames file and the numbers expected from it, in file order.
struct FramesCase {
    const char* what;
    std::string text;
    std::vector<int> frames;
};

class FramesTest : public FileTest, public ::testing::WithParamInterface<FramesCase> {};

// Runs the same text twice, first as a loose file and then packed, and expects the same list. The
// container holds the name in lower case, so the packed pass relies on the case-blind lookup as
// well.
TEST_P(FramesTest, FromLooseFileAndFromContainer) {
    const FramesCase& c = GetParam();
    for (bool packed : {false, true}) {
        std::filesystem::remove(dataDir / "Tarvellion.dat");
        if (packed)
            WriteContainer(MakeContainer({{"data\\frogjumpframes.txt", ToBytes(c.text)}}));
        else
            WriteData("frogjumpFrames.txt", c.text);
        // Started anew in each pass, once the files for that pass are in place.
        FileLoader& loader = StartLoader();
        // The old 99 must be gone afterwards, so reading replaces the list and does not append to
        // it.
        std::vector<int> list{99};
        EXPECT_TRUE(loader.ReadFrameSequence("frogjump", list));
        EXPECT_EQ(list, c.frames) << (packed ? "container" : "loose");
        // Keeps the loose file out of the packed pass; where there is none, remove just returns
        // false.
        std::filesystem::remove(dataDir / "frogjumpFrames.txt");
    }
}

// Line ends may be CR LF or LF, the last may be missing, and a blank last line adds no frame.
// Frame 0 is an ordinary number and does not end the list.
INSTANTIATE_TEST_SUITE_P(Frames, FramesTest,
                         ::testing::Values(FramesCase{"crlf", "3\r\n1\r\n2\r\n", {3, 1, 2}},
                                           FramesCase{"no_final_newline", "4\n0\n7", {4, 0, 7}},
                                           FramesCase{"blank_last_line", "5\r\n6\r\n\r\n", {5, 6}}),
                         [](const auto& info) { return std::string(info.param.what); });

// The list is emptied even when reading fails, so a caller never goes on with the frames it held
// before.
TEST_F(FileTest, MissingFramesFileLeavesTheListEmpty) {
    FileLoader& loader = StartLoader();
    std::vector<int> list{1, 2};
    EXPECT_FALSE(loader.ReadFrameSequence("nothing", list));
    EXPECT_TRUE(list.empty());
}

}  // namespace
