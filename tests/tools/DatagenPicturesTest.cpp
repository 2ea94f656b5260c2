// The pictures tarvellion-data writes, checked the way the game meets them:
// the data directory is generated once, content/ is copied over it as the
// build does, and every catalogue label is built through the game's own
// sprite manager, loaders and converters on the headless display. Then the
// conventions the drawing code and config.txt share are measured on the
// pixels: strip geometry, the frog's jump travel, sprite anchors, font
// rectangles, the world picture's bands and the level object files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/DebugLog.h"
#include "app/Labels.h"
#include "app/Singleton.h"
#include "config/SettingsManager.h"
#include "graphics/DirectDraw.h"
#include "graphics/Font.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteCatalogue.h"
#include "graphics/SpriteManager.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessPlatform.h"
#include "resources/BmpLoader.h"
#include "resources/DataLimits.h"
#include "resources/FileLoader.h"
#include "resources/Image.h"
#include "resources/JpegLoader.h"
#include "resources/ResourceFixtures.h"
#include "tools/datagen/pictures/Catalogue.h"
#include "tools/datagen/pictures/LevelLayout.h"
#include "tools/datagen/pictures/SpriteLayout.h"

namespace fs = std::filesystem;

namespace {

// Runs the tool through the shell and counts a zero exit status as success. Both paths stand in
// double quotes, so folder names with spaces work. Only standard output is thrown away; what the
// tool writes to standard error still shows in the test's output.
bool RunPictures(const fs::path& dir) {
    const std::string command = std::string("\"") + TARVELLION_BINARY_DIR + "/tarvellion-data\" \"" + dir.string() +
                                "\" --pictures-only >/dev/null";
    return std::system(command.c_str()) == 0;
}

// Reads in binary mode, so the bytes compare exactly. A file that cannot be opened gives an empty
// string, which is why the comparing tests check that a file exists first.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Settings read straight from content/config.txt (first line of a key wins,
// keys compared without case, as the game reads them).
class Config {
public:
    // Keeps the first two words of each line and ignores the rest: "boxOffsetX -40 note" stores
    // the value "-40". A line with fewer than two words is dropped, and '#' starts a comment only
    // in the first column.
    explicit Config(const std::string& text) {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream words(line);
            std::string key, value;
            if (!(words >> key >> value)) continue;
            ToUpper(key);
            // emplace leaves an entry that is already there untouched; this is what makes the
            // first line of a key win. Assigning through operator[] would let the last one win.
            values.emplace(key, value);
        }
    }
    bool Has(std::string key) const {
        ToUpper(key);
        return values.count(key) > 0;
    }
    // A missing key gives NAN, not 0. Comparisons such as ==, < and <= are false for NAN, so a
    // test that compares a missing setting fails instead of passing by chance. A value that does
    // not begin with a number reads as 0.
    double Number(std::string key) const {
        ToUpper(key);
        auto it = values.find(key);
        return it == values.end() ? NAN : std::atof(it->second.c_str());
    }

private:
    std::map<std::string, std::string> values;
};

// Opacity of a pixel of a loaded sprite picture: the alpha map where there
// is one, otherwise opaque unless the pixel is the magenta key.
struct Picture {
    std::unique_ptr<Image> colour;
    std::unique_ptr<Image> alpha;
    // Coordinates count from the top of the whole strip, not of one frame. The alpha map holds one
    // byte per pixel and is indexed by its own width, so it must have the colour picture's size.
    // Without an alpha map the colour picture must be 24-bit, three bytes per pixel; the 1-bit
    // shadows must not come here.
    int Opacity(int x, int y) const {
        if (alpha) return alpha->GetData()[static_cast<size_t>(y) * alpha->width + x];
        const uint8_t* p = colour->GetData() + 3 * (static_cast<size_t>(y) * colour->width + x);
        // Bytes lie in the order blue, green, red. The key has a small tolerance: red 240, green
        // 7, blue 240 is still clear, while red 239 makes the pixel opaque.
        return (p[2] > 239 && p[1] < 8 && p[0] > 239) ? 0 : 255;
    }
};

// While a frame is scanned, x and y hold sums; after the final division they hold the mean
// position. A weight of 0 means that nothing was found, and x and y then stay 0.
struct Centroid {
    double x = 0, y = 0, weight = 0;
};

// Opacity-weighted centre of one frame, counting only clearly opaque pixels
// (the soft contact shadow is left out).
Centroid FrameCentroid(const Picture& p, int frame, int frames) {
    // Frames are stacked from top to bottom, so frame 2 of a strip with 100-row frames starts at
    // row 200. The centre's y counts from the top of its own frame, which lets frames be compared
    // with each other.
    const int h = p.colour->height / frames;
    Centroid c;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < p.colour->width; ++x) {
            int a = p.Opacity(x, frame * h + y);
            // Each pixel that passes counts as one, whatever its exact opacity, so the weight is a
            // number of pixels.
            if (a < 200) continue;
            c.x += x, c.y += y, c.weight += 1;
        }
    // An empty frame must not divide by zero.
    if (c.weight > 0) c.x /= c.weight, c.y /= c.weight;
    return c;
}

// The generated folders are made once and shared by the tests of the suite, so a test must leave
// them unchanged or later tests see its edits. The singletons, the headless machine and the parsed
// configuration are set up anew for each test.
class DatagenPicturesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root = std::make_unique<testfix::TempDir>();
        const fs::path data = root->path / "data";
        // The second folder exists for the byte comparison of two runs and gets no content/ copy.
        // The second run starts only if the first one succeeded.
        generated = RunPictures(data) && RunPictures(root->path / "again");
        // Leaves the flag false, so that each test stops in SetUp with a clear message instead of
        // working on missing files.
        if (!generated) return;
        // content/ goes over the pictures as the build copies it, language folders too.
        fs::copy(fs::path(TARVELLION_SOURCE_DIR) / "content", data,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    // Lets go of the folder when the suite ends rather than at program exit, when other static
    // objects are being destroyed too.
    static void TearDownTestSuite() { root.reset(); }

    void SetUp() override {
        // A fatal failure here skips the test body, but TearDown still runs, so TearDown must cope
        // with a setup that stopped at this point.
        ASSERT_TRUE(generated) << "tarvellion-data (built into " << TARVELLION_BINARY_DIR
                               << ") did not write the pictures";
        // The order matters. Singletons left by an earlier test go first, then the data and log
        // folders are set, then the platform, its window and DirectDraw. The singletons used after
        // this are thus created with this test's folders and machine in place.
        DestroyAllSingletons();
        FileLoader::SetHostDataDirectory((root->path / "data").string());
        SetDebugLogDirectory(root->path.string());
        ResetDebugLog();
        platform::SetPlatform(&machine);
        platform::WindowOptions options;
        machine.CreateGameWindow(options);
        DirectDraw::Instance().Init(800, 600, 16, true);
        // This is the config.txt that came with content/, read independently of the game's
        // SettingsManager, so most tests here need no settings loaded.
        config = std::make_unique<Config>(ReadAll(root->path / "data" / "config.txt"));
    }
    // The singletons are destroyed while the platform is still set and the machine still exists.
    // The platform pointer is cleared next, because the machine is a member of the fixture and
    // dies with it.
    void TearDown() override {
        DestroyAllSingletons();
        platform::SetPlatform(nullptr);
        FileLoader::SetHostDataDirectory("data");
        SetDebugLogDirectory("");
    }

    // Holds the messages since SetUp reset the log. A log file that does not exist reads as empty
    // text.
    std::string Log() const { return ReadAll(root->path / "debug.txt"); }
    fs::path Data() const { return root->path / "data"; }

    // The picture of a label as the game's loaders read it.
    Picture Load(const std::string& label) {
        Picture p;
        const std::string name = MakeLabel(label);
        // The result can be null, so callers check colour before they use it.
        p.colour.reset(FileLoader::Instance().LoadImage(name, false));
        // The check uses the host path while the loader gets the game's own "data\" path; both
        // mean the same folder because SetUp pointed the FileLoader at it. Without this file alpha
        // stays null and Opacity goes by the magenta key.
        if (fs::exists(Data() / (name + "Alpha.bmp")))
            p.alpha.reset(BmpLoader::Instance().Load("data\\" + name + "Alpha.bmp"));
        return p;
    }

    // Owned by the suite, from SetUpTestSuite to TearDownTestSuite.
    static std::unique_ptr<testfix::TempDir> root;
    static bool generated;
    platform::HeadlessPlatform machine;
    std::unique_ptr<Config> config;
};

std::unique_ptr<testfix::TempDir> DatagenPicturesTest::root;
// Stays false until both runs of the tool and the copy's precondition have succeeded, so an early
// stop counts as a failure.
bool DatagenPicturesTest::generated = false;

// Walks the second run's folder, which holds nothing but the tool's output; files that only
// content/ brings are not compared. Since content/ was copied over the first run, a file there
// with a drawn picture's name would also be reported as a difference.
TEST_F(DatagenPicturesTest, SecondRunWritesTheSameBytes) {
    size_t compared = 0;
    const fs::path again = root->path / "again";
    for (const auto& entry : fs::recursive_directory_iterator(again)) {
        if (entry.is_directory()) continue;
        const fs::path relative = fs::relative(entry.path(), again);
        const fs::path first = Data() / relative;
        ASSERT_TRUE(fs::exists(first)) << relative;
        // Compares inside EXPECT_TRUE so that a failure prints the file's name and not two whole
        // binary files.
        EXPECT_TRUE(ReadAll(first) == ReadAll(entry.path())) << relative << " differs between runs";
        ++compared;
    }
    // Keeps the test from passing on an empty folder. There must be more files than catalogue
    // labels, since some labels have further files, such as an alpha map.
    EXPECT_GT(compared, PictureCatalogue().size());
}

// Every screen with painted words exists once more in each other language,
// the same size as the English one and with other words on it; a button
// whose word is the same in both (START, CREDITS) is not painted twice, and
// nothing else is copied. Stored container names stay within 47 bytes.
TEST_F(DatagenPicturesTest, EveryLanguageHasItsOwnPicturesWithWords) {
    // Names are lower case without extension, as they are stored on disk. The ones without
    // "highlight" are whole screens and must be present in every language folder; the highlights
    // may be absent.
    const char* const withWords[] = {
        "titlemenu", "help", "highscore", "creditsmask", "preload", "options", "buttonstarthighlight",
        "buttonhelphighlight", "buttonhighscorehighlight", "buttonexithighlight", "buttonmusichighlight",
        "buttonshadowhighlight", "buttonbackhelphighlight", "buttoncreditshighlight", "buttonbackhighscorehighlight",
        "buttonbackcreditshighlight", "buttonoptionshighlight", "buttonbackoptionshighlight"};
    for (const char* language : {"de", "ru"}) {
        const fs::path folder = Data() / "lang" / language;
        // The translated credits text is the one file allowed here that is not a picture.
        std::set<std::string> expected = {"credits.txt"};
        for (const char* name : withWords) expected.insert(std::string(name) + ".bmp");
        // This pass looks for files that should not be there, the next one for pictures that are
        // missing or unchanged. It does not go into sub-folders, so a folder in here would be
        // reported as an unexpected name.
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string file = entry.path().filename().string();
            EXPECT_TRUE(expected.count(file)) << file << " has no words of its own";
            // The longest name in the list shows how close the limit is:
            // data\lang\de\buttonbackhighscorehighlight.bmp has 13 + 28 + 4 = 45 bytes.
            const std::string stored = std::string("data\\lang\\") + language + "\\" + file;
            EXPECT_LE(stored.size(), 47u) << stored;
        }
        for (const char* name : withWords) {
            const fs::path translated = folder / (std::string(name) + ".bmp");
            const fs::path english = Data() / (std::string(name) + ".bmp");
            const bool screen = std::string(name).find("highlight") == std::string::npos;
            // A button without its own file is accepted as having the same word in both languages.
            // A missing screen goes on to the assertion below and fails.
            if (!screen && !fs::exists(translated)) continue;
            ASSERT_TRUE(fs::exists(translated)) << translated;
            // The file's length stands for the picture's size here; neither picture is decoded.
            EXPECT_EQ(fs::file_size(translated), fs::file_size(english)) << translated;
            EXPECT_FALSE(ReadAll(translated) == ReadAll(english)) << translated << " still says it in English";
        }
    }
}

// The readers refuse a file past its kind's limit: every picture the tool
// draws and every text file of content/ (the language folders' too) stays
// within half of it.
TEST_F(DatagenPicturesTest, EveryPictureAndTextStaysWithinHalfItsSizeLimit) {
    size_t checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(Data())) {
        const std::string extension = entry.path().extension().string();
        // Other kinds of files are passed over and do not count as checked.
        if (extension != ".bmp" && extension != ".jpg" && extension != ".txt" && extension != ".fnt") continue;
        const DataKind kind = extension == ".bmp" || extension == ".jpg" ? DataKind::Picture : DataKind::Text;
        // Doubling the size tests for half the limit: with a limit of 1000 bytes, 500 passes and
        // 501 fails.
        EXPECT_LE(2 * fs::file_size(entry.path()), MaxDataBytes(kind)) << entry.path();
        ++checked;
    }
    // Guards against a walk that finds little or nothing and so has nothing to complain about.
    EXPECT_GT(checked, 100u);
}

TEST_F(DatagenPicturesTest, EveryCatalogueLabelBuildsThroughTheSpriteManager) {
    // Settings come before registration, so that an entry that names a lengthSetting can find its
    // animation length.
    ASSERT_TRUE(SettingsManager::Instance().LoadSettings("data\\config.txt"));
    ASSERT_TRUE(RegisterSpriteCatalogue());
    std::list<std::string> labels;
    SpriteManager::Instance().GetLabels(labels);
    std::set<std::string> registered(labels.begin(), labels.end());
    // Equal counts here, together with the lookup of each label below, make the two sets the same,
    // provided the catalogue lists no label twice. A label that only the game registers therefore
    // fails here, and one that only the tool draws fails in the loop.
    ASSERT_EQ(registered.size(), PictureCatalogue().size());
    for (const CatalogueEntry& e : PictureCatalogue()) {
        const std::string label = MakeLabel(e.label);
        ASSERT_TRUE(registered.count(label)) << e.label << " is drawn but not registered by the game";
        SpriteInfo* info = SpriteManager::Instance().GetSpriteInfo(label);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->type, e.kind) << e.label;
        EXPECT_EQ(info->frameCount, e.frames) << e.label;
        EXPECT_EQ(info->mirrored, e.mirrored) << e.label;
        // Entries without a length setting are not checked, since a still picture needs no length.
        if (e.lengthSetting) {
            EXPECT_GT(info->animLength, 0.05f) << e.label << " has no animation length";
        }
        // The flag picks the mirrored version; the plain one must exist for every entry, the
        // mirrored one only where the catalogue asks for it.
        Sprite* sprite = SpriteManager::Instance().GetSprite(label, false);
        ASSERT_NE(sprite, nullptr) << e.label;
        EXPECT_EQ(sprite->GetNumFrames(), e.frames) << e.label;
        if (e.mirrored) {
            EXPECT_NE(SpriteManager::Instance().GetSprite(label, true), nullptr) << e.label;
        }
    }
    // Read after the whole loop, so that it holds the messages of every sprite built above. The
    // loaders can report a problem in the log and still return something, so the pointers alone
    // are not enough.
    const std::string log = Log();
    for (const char* bad : {"Could not find setting", "Failed", "Invalid", "do not match", "not supported",
                            "Mask size", "Image offset supplied"})
        EXPECT_EQ(log.find(bad), std::string::npos) << "log holds \"" << bad << "\":\n" << log;
}

TEST_F(DatagenPicturesTest, StripsShadowsAndFrameOrdersHaveTheirCataloguedShape) {
    for (const CatalogueEntry& e : PictureCatalogue()) {
        // The two font pictures are left to the font test, which checks them against their glyph
        // rectangles.
        if (std::string(e.label) == "HUD_FONT" || std::string(e.label) == "SCORE_FONT") continue;
        Picture p = Load(e.label);
        ASSERT_TRUE(p.colour) << e.label;
        const Image& img = *p.colour;
        if (e.kind == PK_SHADOW) {
            EXPECT_EQ(img.bitsPerPixel, 1) << e.label << ": shadows must be 1-bit";
            int shadowBits = 0;
            for (int y = 0; y < img.height; ++y)
                for (int x = 0; x < img.width; ++x) shadowBits += img.GetPixel(x, y) != 0;  // bit 0 = shadow
            EXPECT_GT(shadowBits, img.width * img.height / 8) << e.label;
            // The checks below read three bytes per pixel and do not fit a 1-bit picture.
            continue;
        }
        EXPECT_TRUE(img.bitsPerPixel == 24) << e.label;
        // With a remainder the frame height would be rounded down and later frames would be cut at
        // the wrong rows: 480 rows for 6 frames give 80 each, 482 would leave 2 over.
        EXPECT_EQ(img.height % e.frames, 0) << e.label << ": " << img.height << " rows for " << e.frames << " frames";
        // Equal size is what lets colour and alpha be read with the same coordinates, as Opacity
        // does.
        if (p.alpha) {
            EXPECT_EQ(p.alpha->width, img.width) << e.label;
            EXPECT_EQ(p.alpha->height, img.height) << e.label;
            EXPECT_TRUE(e.kind == PK_STILL || e.kind == PK_ANIMATION) << e.label << ": only these kinds blend";
        }
        // Every frame shows something, except the invisible sprite.
        const int h = img.height / e.frames;
        // The scan of a frame ends after the first row that shows anything, and the faintest pixel
        // is enough.
        for (int f = 0; f < e.frames; ++f) {
            int visible = 0;
            for (int y = 0; y < h && !visible; ++y)
                for (int x = 0; x < img.width; ++x)
                    if (p.Opacity(x, f * h + y) > 0) ++visible;
            // Explosions, deaths and dives may hold empty frames as well, so these labels are
            // exempt from the check. Any label that contains KILL falls under this, including ones
            // added later.
            if (std::string(e.label) != "INVISIBLE_OBJECT" && std::string(e.label) != "EXPLOSION" &&
                std::string(e.label).find("KILL") == std::string::npos && std::string(e.label) != "FROG_DROWN" &&
                std::string(e.label) != "WATER_LILY_DIVING" && std::string(e.label) != "HIPPO_DIVING") {
                EXPECT_GT(visible, 0) << e.label << " frame " << f << " is empty";
            }
        }
        std::vector<int> order;
        // The frames file is optional: without one there is no order to check. Its numbers count
        // from 0, so a strip of 8 frames allows 0 to 7.
        if (FileLoader::Instance().ReadFrameSequence(MakeLabel(e.label), order)) {
            ASSERT_FALSE(order.empty()) << e.label;
            for (int i : order) EXPECT_TRUE(i >= 0 && i < e.frames) << e.label << " frames file names frame " << i;
        }
    }
    // Scaled drawing is only possible for colour-keyed sprites: insects shrink
    // when eaten and the progress bar is drawn part by part, scaled.
    for (const CatalogueEntry& e : PictureCatalogue()) {
        // rfind with start position 0 can match only at the very beginning, which makes this a
        // test for the prefix.
        std::string label = e.label;
        if (label.rfind("INSECT_", 0) == 0 || label == "PROGRESS_BAR") {
            EXPECT_FALSE(fs::exists(Data() / (MakeLabel(label) + "Alpha.bmp"))) << label;
        }
    }
    std::vector<int> idle;
    // For this label the frames file is required. The order starts with 0 and ends with 1, so
    // going round leads from 1 to 0 without showing frame 0 twice in a row.
    ASSERT_TRUE(FileLoader::Instance().ReadFrameSequence(MakeLabel("FROG_IDLE"), idle));
    EXPECT_EQ(idle.front(), 0);
    EXPECT_EQ(idle.back(), 1) << "the idle loop breathes back to its first frame";
}

// Frog jumps: the strip is drawn at the frog's resting position for the whole
// jump, so the first frame shows the frog at its start and the last one a
// full jump away. The per-state offsets are added to the default offset.
TEST_F(DatagenPicturesTest, JumpStripsCarryTheFrogItsWholeDistance) {
    // One row per jump: the sprite's label, the start of its two offset keys in config.txt, and
    // the distance its last frame must have covered.
    struct Jump {
        const char* label;
        const char* key;
        int dx, dy;  // world pixels, dy upward
    };
    const Jump jumps[] = {
        {"FROG_MOVE_UP", "frogmoveup", 0, 75},
        {"FROG_MOVE_DOWN", "frogmovedown", 0, -75},
        {"FROG_MOVE_LEFT", "frogmoveleft", -40, 0},
        {"FROG_MOVE_RIGHT", "frogmoveright", 40, 0},
        {"FROG_MOVE_UP_TRUCK_UP", "frogmoveuptruckup", 0, 85},
        {"FROG_MOVE_UP_TRUCK_DOWN", "frogmoveuptruckdown", 0, 65},
        {"FROG_MOVE_DOWN_TRUCK_DOWN", "frogmovedowntruckdown", 0, -85},
        {"FROG_ROCKET_JUMP", "frogrocketjump", 0, 140},
        {"FROG_ROCKET_JUMP_BOARDING", "frogrocketjumpboarding", 0, 150},
    };
    const double defX = config->Number("frogDefaultOffsetX"), defY = config->Number("frogDefaultOffsetY");
    int frames = 0;
    for (const Jump& j : jumps) {
        // The picture does not know its number of frames, so it is looked up in the catalogue.
        // Every label of the table must be found there.
        for (const CatalogueEntry& e : PictureCatalogue())
            if (std::string(e.label) == j.label) frames = e.frames;
        Picture p = Load(j.label);
        ASSERT_TRUE(p.colour) << j.label;
        // The frog's resting centre inside the canvas.
        const double restX = -(defX + config->Number(std::string(j.key) + "OffsetX"));
        // offsetY counts upward while picture rows count downward, so the sum is used without a
        // change of sign. With offsets of 50 and 75 the frog rests at row 125, and a jump of 75
        // upward must end at row 50.
        const double restY = defY + config->Number(std::string(j.key) + "OffsetY");
        Centroid first = FrameCentroid(p, 0, frames), last = FrameCentroid(p, frames - 1, frames);
        // Without enough opaque pixels the centre means nothing, so the position checks are not
        // reached.
        ASSERT_GT(first.weight, 100) << j.label;
        EXPECT_NEAR(first.x, restX, 5) << j.label;
        EXPECT_NEAR(first.y, restY, 7) << j.label;
        EXPECT_NEAR(last.x, restX + j.dx, 5) << j.label;
        EXPECT_NEAR(last.y, restY - j.dy, 7) << j.label;
    }
    // The states that stay in place are centred on the frog.
    for (const char* label : {"FROG_IDLE", "FROG_IN_GOAL", "FROG_SHOW_DOWN_WAIT"}) {
        Picture p = Load(label);
        // FROG_IDLE is a strip of 10 frames, the other two are single pictures. The comparison
        // goes through std::string because comparing two char pointers would compare addresses.
        Centroid c = FrameCentroid(p, 0, label == std::string("FROG_IDLE") ? 10 : 1);
        EXPECT_NEAR(c.x, -defX, 4) << label;
        EXPECT_NEAR(c.y, defY, 7) << label;
    }
}

// Objects are drawn at (position + offsetX, position - offsetY): a canvas
// centred on its object has offsetX = -width / 2 and offsetY = height / 2,
// and mirrored sprites must be centred so that their mirror image stays put.
TEST_F(DatagenPicturesTest, SpriteCanvasesAreCentredOnTheirObjectsAndHoldTheirBoxes) {
    // Offset and box have separate prefixes because several sprites can share one box: the five
    // trucks have their own offsets but one "truck" size.
    struct Anchor {
        const char* label;
        const char* offsetPrefix;
        const char* sizePrefix;  // null: no box
        int frames;
    };
    const Anchor anchors[] = {
        {"SMALL_CAR_DRIVE", "smallCar", "smallCar", 3},
        {"RAGTOP_OPEN_DRIVE", "ragtopOpen", "ragTopOpen", 6},
        {"RAGTOP_CLOSED_DRIVE", "ragtopClosed", "ragTopClosed", 3},
        {"TRUCK_GARBAGE_DRIVE", "truckGarbage", "truck", 3},
        {"TRUCK_CHEZ_FRED_DRIVE", "truckChezFred", "truck", 3},
        {"TRUCK_ELECTRIC_DRIVE", "truckElectric", "truck", 3},
        {"TRUCK_AQUARIUM_DRIVE", "truckAquarium", "truck", 5},
        {"TRUCK_CEMENT_MIXER_DRIVE", "truckCementMixer", "truck", 3},
        {"SHADOW_SMALL_CAR", "smallCarShadow", nullptr, 1},
        {"SHADOW_RAGTOP", "ragtopShadow", nullptr, 1},
        {"SHADOW_TRUCK", "truckShadow", nullptr, 1},
        {"TRUNK_SWIMMING", "trunk", "trunk", 9},
        {"BARREL_SWIMMING", "barrel", "barrel", 8},
        {"WATER_LILY_SWIMMING", "waterLily", "waterLily", 1},
        {"HIPPO_SWIMMING", "hippo", "hippo", 8},
        {"PIRANHA_SWIMMING", "piranha", nullptr, 8},
        {"WATER_LILY_GOAL", "waterLilyGoal", nullptr, 1},
    };
    for (const Anchor& a : anchors) {
        Picture p = Load(a.label);
        ASSERT_TRUE(p.colour) << a.label;
        const int w = p.colour->width, h = p.colour->height / a.frames;
        // Whole-number division drops the fraction towards zero on both axes, so a canvas 121 wide
        // needs offsetX -60.
        EXPECT_EQ(config->Number(std::string(a.offsetPrefix) + "OffsetX"), -w / 2) << a.label;
        EXPECT_EQ(config->Number(std::string(a.offsetPrefix) + "OffsetY"), h / 2) << a.label;
        // Shadows have no box, and their 1-bit data must not reach Opacity.
        if (!a.sizePrefix || p.colour->bitsPerPixel == 1) continue;
        // The box is no larger than what is drawn, and the drawing no more
        // than a few pixels (outline, wheels, ripples) wider than the box.
        int left = w, right = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (p.Opacity(x, y) >= 200) left = std::min(left, x), right = std::max(right, x);
        const double boxW = config->Number(std::string(a.sizePrefix) + "ObjectWidth");
        // If columns 10 to 109 are drawn, the width is 100 and the box must be between 80 and 100
        // wide. Its centre is then 59.5, which fits a canvas 120 wide.
        EXPECT_LE(boxW, right - left + 1) << a.label;
        EXPECT_GE(boxW, (right - left + 1) * 0.8) << a.label;
        EXPECT_NEAR((left + right) / 2.0, w / 2.0, 3) << a.label << " is not centred";
        // 75 is the height of one row of the world, so a box must not reach further than one row.
        EXPECT_LE(config->Number(std::string(a.sizePrefix) + "ObjectHeight"), 75) << a.label;
    }
    // These settings repeat constants that the picture code draws by. Change one side and the
    // other has to follow, or the sprite is drawn away from its object.
    EXPECT_EQ(config->Number("boxOffsetX"), -layout::kBoxW / 2);
    EXPECT_EQ(config->Number("boxOffsetY"), layout::kBoxCentreY);
    EXPECT_EQ(config->Number("InsectMoveOffsetGlobalX"), -layout::kInsectCanvas / 2);
    EXPECT_EQ(config->Number("InsectMoveOffsetGlobalY"), layout::kInsectCanvas / 2);
    EXPECT_EQ(config->Number("explosionOffsetX"), -layout::kExplosionCanvas / 2);
    EXPECT_EQ(config->Number("HammerDownOffsetY"), layout::kHammerFrogY);
    // One anchor serves every truck, so a frog riding on any of them sits at the same distance.
    for (const char* truck : {"truckGarbage", "truckChezFred", "truckElectric", "truckAquarium", "truckCementMixer"})
        EXPECT_EQ(config->Number(std::string(truck) + "FrogOffsetX"), layout::kTruckFrogAnchor) << truck;
}

TEST_F(DatagenPicturesTest, ScreensButtonsAndTheProgressBarFitTheirPlaces) {
    for (const char* screen : {"TITLE_MENU", "HELP", "HIGH_SCORE", "CREDITS", "CREDITS_MASK", "PRELOAD"}) {
        Picture p = Load(screen);
        EXPECT_EQ(p.colour->width, 800) << screen;
        EXPECT_EQ(p.colour->height, 600) << screen;
    }
    // Screen rectangles with both edges included. START runs from 71 to 204 and from 512 to 571,
    // so its picture is 134 x 60.
    struct Highlight {
        const char* label;
        int left, top, right, bottom;
    };
    const Highlight highlights[] = {
        {"BUTTON_START_HIGH_LIGHT", 71, 512, 204, 571},      {"BUTTON_HELP_HIGH_LIGHT", 228, 512, 340, 571},
        {"BUTTON_HIGH_SCORE_HIGH_LIGHT", 373, 512, 579, 589}, {"BUTTON_EXIT_HIGH_LIGHT", 610, 512, 726, 573},
        {"BUTTON_MUSIC_HIGH_LIGHT", 636, 107, 786, 157},      {"BUTTON_SHADOW_HIGH_LIGHT", 623, 156, 786, 237},
        {"BUTTON_BACK_HELP_HIGH_LIGHT", 416, 522, 497, 560},  {"BUTTON_CREDITS_HIGH_LIGHT", 281, 522, 378, 560},
        {"BUTTON_BACK_HIGH_SCORE_HIGH_LIGHT", 359, 523, 440, 561},
        {"BUTTON_BACK_CREDITS_HIGH_LIGHT", 359, 523, 440, 561},
    };
    for (const Highlight& hl : highlights) {
        Picture p = Load(hl.label);
        EXPECT_EQ(p.colour->width, hl.right - hl.left + 1) << hl.label;
        EXPECT_EQ(p.colour->height, hl.bottom - hl.top + 1) << hl.label;
    }
    // The option highlights leave the check boxes' insides clear, so that the
    // check marks drawn before them stay visible.
    Picture music = Load("BUTTON_MUSIC_HIGH_LIGHT");
    // Turns a screen point inside the check box into the highlight's own coordinates by taking off
    // its left and top edge: (757, 131) becomes (121, 24).
    EXPECT_EQ(music.Opacity(738 + 19 - 636, 113 + 18 - 107), 0);
    // The progress bar's picture starts at screen row 111 and its column
    // lies inside the loading screen's tube.
    Picture bar = Load("PROGRESS_BAR");
    Picture preload = Load("PRELOAD");
    // Starts with an impossible range. The scan goes down row by row, so column ends up as the
    // rightmost visible pixel of the lowest visible row.
    int top = bar.colour->height, bottom = -1, column = -1;
    for (int y = 0; y < bar.colour->height; ++y)
        for (int x = 0; x < bar.colour->width; ++x)
            if (bar.Opacity(x, y)) top = std::min(top, y), bottom = std::max(bottom, y), column = x;
    // Also stops the test for a bar with no visible pixel, where column would still be -1 and the
    // lookup below would read outside the row.
    ASSERT_GT(bottom, top + 100) << "the bar must be tall enough to fill visibly";
    // Shifted by 111 rows, the bar must still end on the screen, whose last row is 599.
    EXPECT_LE(bottom + 111, 599);
    // Looks at the loading screen 20 rows below the bar's upper end, in the bar's own column. The
    // 800 is that screen's width, checked above.
    const uint8_t* tube = preload.colour->GetData() + 3 * (static_cast<size_t>(top + 111 + 20) * 800 + column);
    // The limit is on the sum of the three colours, so the average must be below 90.
    EXPECT_LT(tube[0] + tube[1] + tube[2], 3 * 90) << "the empty tube behind the bar is dark";
    for (const char* logo : {"LOGO_OLBEK", "LOGO_VANTREL"}) {
        Picture p = Load(logo);
        EXPECT_LE(p.colour->width, 200) << logo << " must fit beside the other logo";
    }
}

TEST_F(DatagenPicturesTest, FontRectanglesEncloseExactlyTheirGlyphsInk) {
    struct FontCase {
        const char* file;
        const char* label;
        std::vector<int> codes;
    };
    std::vector<int> hud;
    // The HUD font must have 133 glyphs: 94 printable ASCII codes without the space, the 32 codes
    // from 0x80 to 0x9F, and seven German letters at their Latin-1 codes.
    for (int c = 0x21; c <= 0x7E; ++c) hud.push_back(c);
    for (int c = 0x80; c <= 0x9F; ++c) hud.push_back(c);
    for (int c : {0xC4, 0xD6, 0xDC, 0xE4, 0xF6, 0xFC, 0xDF}) hud.push_back(c);
    std::vector<int> score = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '-', '+'};
    const FontCase fonts[] = {{"HUDFont.fnt", "HUD_FONT", hud}, {"ScoreFont.fnt", "SCORE_FONT", score}};
    for (const FontCase& fc : fonts) {
        Font font;
        // The rectangles are read by the game's own Font class, so the file's format is tested
        // along with its numbers.
        ASSERT_TRUE(font.Load(std::string("data\\") + fc.file, MakeLabel(fc.label))) << fc.file;
        Picture p = Load(fc.label);
        ASSERT_TRUE(p.alpha) << fc.label << " has soft edges";
        EXPECT_EQ(font.textureWidth, p.colour->width);
        EXPECT_EQ(font.textureHeight, p.colour->height);
        std::vector<IRect> rects;
        for (int code : fc.codes) {
            ASSERT_TRUE(font.glyphs.count(code)) << fc.file << " lacks 0x" << std::hex << code;
            const IRect r = font.glyphs[code];
            // Right and bottom belong to the rectangle, hence < and not <=. Checking this first
            // keeps the pixel reads below inside the picture.
            ASSERT_TRUE(r.left >= 0 && r.top >= 0 && r.right < p.colour->width && r.bottom < p.colour->height)
                << std::hex << code;
            EXPECT_EQ(r.bottom - r.top + 1, font.glyphHeight);
            // Any opacity above 0 counts as ink, so the soft edges of a glyph must lie within its
            // rectangle too.
            auto columnInk = [&](int x) {
                for (int y = r.top; y <= r.bottom; ++y)
                    if (p.Opacity(x, y)) return true;
                return false;
            };
            // Ink from the first column, then one clear column (the letter spacing).
            EXPECT_TRUE(columnInk(r.left)) << fc.file << " 0x" << std::hex << code;
            // For a rectangle from column 10 to 18, columns 10 and 17 must hold ink and 18 must be
            // clear. A wider gap or a cut-off glyph fails one of the three checks.
            EXPECT_FALSE(columnInk(r.right)) << fc.file << " 0x" << std::hex << code;
            EXPECT_TRUE(columnInk(r.right - 1)) << fc.file << " 0x" << std::hex << code;
            // Both edges are included, so rectangles from 10 to 18 and from 18 to 25 on the same
            // rows already overlap. Each pair is compared once, when its later glyph is reached.
            for (const IRect& o : rects)
                EXPECT_FALSE(r.left <= o.right && o.left <= r.right && r.top <= o.bottom && o.top <= r.bottom)
                    << fc.file << ": rectangles overlap at 0x" << std::hex << code;
            rects.push_back(r);
        }
        // No ink outside the rectangles: nothing of one glyph spills into another.
        for (int y = 0; y < p.colour->height; ++y)
            for (int x = 0; x < p.colour->width; ++x) {
                if (!p.Opacity(x, y)) continue;
                // The rectangles are those of the codes listed above, so a glyph drawn for a code
                // missing from the list would count as stray ink.
                bool inside = std::any_of(rects.begin(), rects.end(), [&](const IRect& r) {
                    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
                });
                // Fatal, so that the first stray pixel ends the test instead of thousands of them
                // filling the output.
                ASSERT_TRUE(inside) << fc.file << ": stray ink at " << x << ", " << y;
            }
        // The message texts are all drawable.
        EXPECT_GT(font.GetTextWidth("0123456789"), 60);
    }
}

TEST_F(DatagenPicturesTest, WorldPictureBandsFollowTheAreaTypes) {
    std::unique_ptr<Image> world(JpegLoader::Instance().Load("data\\" + MakeLabel("BACKGROUND_WORLD_00") + ".jpg"));
    ASSERT_TRUE(world);
    ASSERT_EQ(world->width, 800);
    ASSERT_EQ(world->height, 4200);
    // Average colour of a strip of a picture row counted from the bottom.
    auto colourAt = [&](int fromBottom, int x0, int x1, double rgb[3]) {
        rgb[0] = rgb[1] = rgb[2] = 0;
        // Row 0 from the bottom is the picture's last row, 4199. The game's rows count upward and
        // the picture's downward.
        const int y = 4199 - fromBottom;
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = world->GetData() + 3 * (static_cast<size_t>(y) * 800 + x);
            // The picture stores blue, green, red; the sums are turned into red, green, blue.
            rgb[0] += p[2], rgb[1] += p[1], rgb[2] += p[0];
        }
        for (int c = 0; c < 3; ++c) rgb[c] /= (x1 - x0);
    };
    for (int area = 0; area < layout::kNumAreas; ++area) {
        char key[32];
        std::snprintf(key, sizeof key, "areaType%02d", area);
        // The configuration and the picture must agree on each area's type, or traffic would run
        // on painted water. Type 2 is water; the other types are checked as asphalt.
        ASSERT_EQ(config->Number(key), layout::kAreaTypes[area]) << key;
        for (int lane = 0; lane < 4; ++lane) {
            double rgb[3];
            // Two rows of 75 come first, then each area takes 450: four lanes and two grass rows.
            // Area 1, lane 2 is sampled at 150 + 450 + 150 + 30 = 780 from the bottom. The outer
            // 120 columns on each side are left out.
            colourAt(150 + 450 * area + 75 * lane + 30, 120, 680, rgb);
            if (layout::kAreaTypes[area] == 2) {
                EXPECT_GT(rgb[2], rgb[0] + 40) << "area " << area << " lane " << lane << " is not water";
            } else {
                EXPECT_LT(std::fabs(rgb[0] - rgb[2]), 25) << "area " << area << " lane " << lane << " is not asphalt";
                EXPECT_LT(rgb[1], 120) << "area " << area << " lane " << lane;
            }
        }
        double grass[3];
        // Samples the upper of the two grass rows after the area's lanes: for area 0 this is 565
        // from the bottom, within row 7. Averaging the full width evens out what stands on the
        // grass.
        colourAt(450 + 450 * area + 75 + 40, 0, 800, grass);
        EXPECT_GT(grass[1], grass[0] + 30) << "area " << area << " grass";
        EXPECT_GT(grass[1], grass[2] + 30) << "area " << area << " grass";
    }
    // Ponds listed as water are drawn as water.
    for (const layout::GrassRow& g : layout::kGrassRows)
        for (int lat = 0; lat < 20; ++lat)
            if (g.cells[lat] == '~') {
                double rgb[3];
                // Cells are 40 wide and 75 high. The sample takes 12 columns from the middle of
                // the cell, halfway up its row, to stay clear of the pond's edge.
                colourAt(g.row * 75 + 37, lat * 40 + 14, lat * 40 + 26, rgb);
                EXPECT_GT(rgb[2], rgb[0] + 30) << "pond at row " << g.row << " lat " << lat;
            }
}

TEST_F(DatagenPicturesTest, LevelObjectFilesMatchTheWorldAndNeverSealARow) {
    // World rows that each file describes, back to the layout of the picture.
    std::map<int, std::string> rows;
    for (const layout::GrassRow& g : layout::kGrassRows) rows[g.row] = g.cells;
    // Each file covers 20 rows and starts 6 rows above the one before, so neighbouring files
    // describe many of the same rows and must agree on them.
    for (int file = 0; file <= 4; ++file) {
        char name[64];
        std::snprintf(name, sizeof name, "ArbitraryObjects_00_%02d.txt", file);
        std::istringstream in(ReadAll(Data() / name));
        ASSERT_TRUE(in.good()) << name;
        std::map<int, std::string> seen;
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            int type, lat, row, w, h;
            // Exactly five numbers are required; the space in the format accepts any amount of
            // white space, including none.
            ASSERT_EQ(std::sscanf(line.c_str(), "%d, %d, %d, %d, %d", &type, &lat, &row, &w, &h), 5) << line;
            ASSERT_TRUE(lat >= 0 && lat < 20 && row >= 0 && row < 20) << name << ": " << line;
            // Row 3 of file 2 is world row 3 + 12 = 15.
            const int worldRow = row + 6 * file;
            ASSERT_TRUE(rows.count(worldRow)) << name << ": row " << row << " is not a grass row";
            const char cell = rows[worldRow][lat];
            if (type == 2) {
                EXPECT_EQ(cell, '~') << name << ": " << line;
            }
            if (type == 1) {
                EXPECT_TRUE(cell == 'T' || cell == 'R' || cell == 'B' || cell == 'S') << name << ": " << line;
                // A block must stay inside its cell so that neighbours stay free.
                EXPECT_LT(w, 40);
                EXPECT_LT(h, 75);
            }
            // A row starts out as free the first time it is met, and each line then copies the
            // layout's own sign into its cell. A cell that the layout fills but the file leaves
            // out therefore stays '.' and shows up in the comparison below.
            if (seen[worldRow].empty()) seen[worldRow] = std::string(20, '.');
            seen[worldRow][lat] = cell;
        }
        for (int r = 6 * file; r < 6 * file + 20; ++r)
            if (rows.count(r)) {
                // A grass row that the file does not mention must be free in the layout as well.
                EXPECT_EQ(seen.count(r) ? seen[r] : std::string(20, '.'), rows[r]) << name << " row " << r;
            }
    }
    // Each grass strip is a puzzle with a way through: from every free cell
    // of its lower row the frog can walk sideways to a column whose upper
    // cell is free.
    auto free = [&](int row, int lat) { return !rows.count(row) || rows[row][lat] == '.'; };
    // There is one strip more than there are areas, because grass lies before the first area and
    // after each one. Strips start at rows 0, 6, 12 and so on.
    for (int strip = 0; strip < layout::kNumAreas + 1; ++strip) {
        const int lower = strip == 0 ? 0 : 6 * strip, upper = lower + 1;
        for (int start = 0; start < 20; ++start) {
            if (!free(lower, start)) continue;
            bool through = false;
            // Walks left, then right, from the start cell until something blocks the lower row. If
            // cells 3 to 7 are free below and only 7 is free above, a start at 5 finds no way at
            // 5, 4 and 3, then finds it at 7.
            for (int dir = -1; dir <= 1 && !through; dir += 2)
                for (int lat = start; lat >= 0 && lat < 20 && free(lower, lat); lat += dir)
                    if (free(upper, lat)) through = true;
            EXPECT_TRUE(through) << "row " << lower << " lat " << start << " is sealed";
        }
        int open = 0;
        // Columns 2 to 17 are 16 cells, of which at least half must be free.
        for (int lat = 2; lat <= 17; ++lat) open += free(upper, lat);
        EXPECT_GE(open, 8) << "row " << upper << " leaves too little room for a goal";
    }
    // Every frog starts on a free cell.
    for (int index = 0; index <= 6; ++index) {
        char lat[40], lng[40];
        std::snprintf(lat, sizeof lat, "frogStartCellLat_00_%02d", index);
        std::snprintf(lng, sizeof lng, "frogStartCellLong_00_%02d", index);
        // Checked before the values are used, because turning the NAN of a missing key into an int
        // is undefined.
        ASSERT_TRUE(config->Has(lat) && config->Has(lng)) << lat;
        const int firstArea = index == 6 ? 6 : index;
        // The start row counts from the first grass row below its area: index 2 with a row setting
        // of 1 is world row 13.
        EXPECT_TRUE(free(6 * firstArea + static_cast<int>(config->Number(lng)), static_cast<int>(config->Number(lat))))
            << lat;
    }
}

TEST_F(DatagenPicturesTest, ConfigurationMakesACurveOfRisingDifficulty) {
    // Builds a numbered key; the format must take exactly two ints. The first is the area, the
    // second a lane or a frog count.
    auto key = [](const char* format, int a, int b) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, format, a, b);
        return std::string(buffer);
    };
    double firstAreaSpeed = 0, lastAreaSpeed = 0;
    for (int area = 0; area < layout::kNumAreas; ++area)
        for (int lane = 0; lane < 4; ++lane) {
            ASSERT_TRUE(config->Has(key("direction_%02d_%02d", area, lane)));
            const double lo = config->Number(key("MinSpawnInterval_%02d_%02d", area, lane));
            const double hi = config->Number(key("MaxSpawnInterval_%02d_%02d", area, lane));
            // Strictly greater, so the time between spawns always has some spread. A missing
            // setting fails here too.
            EXPECT_GT(hi, lo) << "area " << area << " lane " << lane;
            const double speed = config->Number(key("trackSpeed_%02d_%02d", area, lane));
            EXPECT_GT(speed, 0);
            // Sums the four lanes, so single lanes may be slower later on as long as the area as a
            // whole is faster.
            if (area == 0) firstAreaSpeed += speed;
            if (area == layout::kNumAreas - 1) lastAreaSpeed += speed;
        }
    // If the first area's lanes add up to 400, the last area's must add up to more than 640.
    EXPECT_GT(lastAreaSpeed, 1.6 * firstAreaSpeed) << "the last area must be clearly harder than the first";
    EXPECT_GT(config->Number("frogSpeedFactor01"), 1.0) << "the second frog of a level meets faster traffic";
    for (int area = 0; area < layout::kNumAreas; ++area)
        for (int frogs = 0; frogs < 3; ++frogs) {
            EXPECT_LE(config->Number(key("relFrequTruckPerCent_A%02d_F%02d", area, frogs)),
                      config->Number(key("relFrequTruckPerCent_A%02d_F%02d", area, frogs + 1)));
            EXPECT_LE(config->Number(key("relFrequBoxPerCent_A%02d_F%02d", area, frogs)),
                      config->Number(key("relFrequBoxPerCent_A%02d_F%02d", area, frogs + 1)));
        }
    EXPECT_EQ(config->Number("relFrequBoxPerCent_A01_F00"), 0) << "no trap boxes for the very first frog";
    // A hop takes about a third of a second of real time (jumps run at 1.25x).
    EXPECT_NEAR(config->Number("frogmoveupInterval") / 1.25, 0.33, 0.04);
    for (const char* death : {"frogknockedoverInterval", "frogdrownInterval", "frogkillpiranhaInterval",
                              "frogkillboxdrownInterval", "truckgarbagekillInterval", "truckaquariumkillInterval",
                              "boxhammerkillInterval", "boxbombkillInterval", "boxredbuttonkillInterval"})
        EXPECT_TRUE(config->Number(death) >= 1.0 && config->Number(death) <= 2.0) << death;
}

}  // namespace
