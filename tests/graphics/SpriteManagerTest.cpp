// The sprite manager with real picture files in a temporary data directory,
// and the catalogue it is filled from.
#include "app/Labels.h"
#include "config/SettingsManager.h"
#include "graphics/AlphaSprite.h"
#include "graphics/AnimatedSprite.h"
#include "graphics/GraphicsFixture.h"
#include "graphics/ShadowSprite.h"
#include "graphics/SpriteCatalogue.h"
#include "graphics/SurfaceSprite.h"

using gfx::GraphicsTest;
using gfx::Rgb565;

namespace {

// Channel values that are multiples of 8 convert to 5 bits without dither.
constexpr uint32_t kRed = 0xF80000, kGreen = 0x00F800, kBlue = 0x0000F8, kMagenta = 0xFF00FF;

// The tests below use type 0 for a picture with or without an alpha file, 1 for a shadow and 2 for
// an animation. The length of 1 s is never 0, whatever the frame count.
SpriteInfo Info(const std::string& name, int type, bool crop = false, int frames = 1) {
    SpriteInfo info;
    info.name = name;
    info.type = type;
    info.crop = crop;
    info.frameCount = frames;
    info.animLength = 1.0f;
    return info;
}

// Taking a message removes it, and messages that don't match are dropped as well. Each call
// therefore counts only what was posted since the call before, and a test can check one step at a
// time.
int QuitCount(platform::HeadlessPlatform& machine, int code) {
    platform::Message message;
    int count = 0;
    while (machine.PeekMessage(message, true))
        if (message.type == platform::MessageType::Quit && message.exitCode == code) ++count;
    return count;
}

}  // namespace

TEST_F(GraphicsTest, OneSpritePerLabelAndAMirroredOne) {
    // Left column red, right column blue, magenta (transparent) between.
    WriteData("startruck.bmp", gfx::Bmp24(3, 2, {kRed, kMagenta, kBlue, kRed, kMagenta, kBlue}));
    SpriteManager& manager = SpriteManager::Instance();
    // MakeLabel turns "STAR_TRUCK" into the key "startruck", under which the sprite is asked for
    // below. The picture file carries the same name.
    manager.RegisterSpriteInfo(Info(MakeLabel("STAR_TRUCK"), 0));
    Sprite* first = manager.GetSprite("startruck", false);
    ASSERT_NE(first, nullptr);
    // The second request must give the very same object, not a second one built from the file.
    EXPECT_EQ(manager.GetSprite("startruck", false), first);
    Sprite* mirrored = manager.GetSprite("startruck", true);
    ASSERT_NE(mirrored, nullptr);
    EXPECT_NE(mirrored, first);
    EXPECT_EQ(manager.GetSprite("startruck" + MirroredSuffix(), false), mirrored);  // stored under that key

    FillTarget(0x0841);
    // The middle column is transparent, so (11, 10) keeps the background. The mirrored sprite
    // swaps the outer columns: blue at 20 and red at 22.
    first->Draw(10, 10);
    mirrored->Draw(20, 10);
    EXPECT_EQ(At(10, 10), Rgb565(31, 0, 0));
    EXPECT_EQ(At(11, 10), 0x0841);
    EXPECT_EQ(At(12, 11), Rgb565(0, 0, 31));
    EXPECT_EQ(At(20, 10), Rgb565(0, 0, 31));
    EXPECT_EQ(At(22, 10), Rgb565(31, 0, 0));

    // A sprite stored again under a key replaces the old one for every request.
    auto* replacement = new SurfaceSprite();
    // Only the entry for the mirrored key is replaced, so the plain sprite is still `first`. The
    // pointer `mirrored` is not used again from here on.
    manager.AddSprite(replacement, "startruck", true);
    EXPECT_EQ(manager.GetSprite("startruck", true), replacement);
    EXPECT_EQ(manager.GetSprite("startruck", false), first);
}

// GetSprite remembers its answers by the address of the label string: a
// string that now holds another label is answered for that label.
TEST_F(GraphicsTest, ALabelStringThatChangesIsAnsweredForItsNewText) {
    SpriteManager& manager = SpriteManager::Instance();
    auto* red = new SurfaceSprite();
    auto* blue = new SurfaceSprite();
    manager.AddSprite(red, "redbox", false);
    manager.AddSprite(blue, "bluebox", false);
    // This is the key that a mirrored request for "redbox" looks up, so that request finds a
    // sprite without any picture file.
    manager.AddSprite(new SurfaceSprite(), "redboxmirrored", false);
    std::string label = "redbox";
    EXPECT_EQ(manager.GetSprite(label, false), red);
    // Asked twice with the same string, so that the second answer can come from what was
    // remembered.
    EXPECT_EQ(manager.GetSprite(label, false), red);
    // The string object and its characters stay at the same address, so an answer found by address
    // alone would wrongly be the red sprite.
    label.assign("bluebox");  // the same buffer, other text
    EXPECT_EQ(manager.GetSprite(label, false), blue);
    label.assign("redbox");
    // Address and text both match an earlier request and only the mirrored flag differs, so the
    // flag must be part of what is compared.
    EXPECT_NE(manager.GetSprite(label, true), red) << "the mirrored key is another sprite";
    EXPECT_EQ(manager.GetSprite(label, false), red);
}

TEST_F(GraphicsTest, SecondRegistrationWins) {
    SpriteManager& manager = SpriteManager::Instance();
    manager.RegisterSpriteInfo(Info("probe", 2, true, 4));
    // All three fields differ from the first registration, which shows that the entry is replaced
    // as a whole and not merged.
    manager.RegisterSpriteInfo(Info("probe", 3, false, 7));
    SpriteInfo* info = manager.GetSpriteInfo("probe");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->type, 3);
    EXPECT_EQ(info->frameCount, 7);
    EXPECT_FALSE(info->crop);
}

TEST_F(GraphicsTest, FailuresAreLoggedAndEndTheProgram) {
    SpriteManager& manager = SpriteManager::Instance();
    // A label that was never registered gives null and its own message. GetSprite words the same
    // failure differently, so the two can be told apart in the log.
    EXPECT_EQ(manager.GetSpriteInfo("unknown"), nullptr);
    EXPECT_TRUE(Logged("Can't access SpriteInfo for label unknown.\n"));
    EXPECT_EQ(manager.GetSprite("unknown", false), nullptr);
    EXPECT_TRUE(Logged("Failed to access SpriteInfo for label unknown.\n"));
    // This label is registered but has no picture file, so the request gets further: both the
    // missing image and the failed sprite are logged.
    manager.RegisterSpriteInfo(Info("nothing", 0));
    EXPECT_EQ(manager.GetSprite("nothing", false), nullptr);
    EXPECT_TRUE(Logged("Failed to load image nothing from bmp or jpeg.\n"));
    EXPECT_TRUE(Logged("Failed to load sprite nothing.\n"));
    manager.RegisterSpriteInfo(Info("oddkind", 9));
    EXPECT_EQ(manager.GetSprite("oddkind", false), nullptr);
    EXPECT_TRUE(Logged("invalid sprite type supplied in sprite info.\n"));
    // A lower bound, one for each failed GetSprite above, so a failure that posts more than one
    // quit message still passes.
    EXPECT_GE(QuitCount(*machine, -1), 3);
}

TEST_F(GraphicsTest, ASpriteThatCannotBeBuiltIsTriedAndLoggedOnceThenDrawsNothing) {
    SpriteManager& manager = SpriteManager::Instance();
    // A shadow must be a 1-bit picture: this one is read, then refused.
    WriteData("shadowtruck.bmp", gfx::Bmp24(4, 2, {kRed, kRed, kRed, kRed, kRed, kRed, kRed, kRed}));
    manager.RegisterSpriteInfo(Info("shadowtruck", 1));
    // And a picture that is not there at all.
    manager.RegisterSpriteInfo(Info("nothing", 0));
    EXPECT_EQ(manager.GetSprite("shadowtruck", false), nullptr);
    // Checked before the next request, because the count empties the queue: the quit messages seen
    // at the next check can only come from the missing picture.
    EXPECT_EQ(QuitCount(*machine, -1), 0) << "a sprite that cannot be built is not fatal";
    EXPECT_EQ(manager.GetSprite("nothing", false), nullptr);
    EXPECT_GE(QuitCount(*machine, -1), 1) << "a missing picture is";
    // Stands for fifty frames that each ask for both sprites. The counts below must not grow with
    // them.
    for (int draw = 0; draw < 50; ++draw) {
        EXPECT_EQ(manager.GetSprite("shadowtruck", false), nullptr);
        EXPECT_EQ(manager.GetSprite("nothing", false), nullptr);
    }
    auto count = [&](const std::string& line) {
        size_t n = 0;
        // Starting again at at + 1 moves past the match just counted; starting at `at` would find
        // it forever.
        for (size_t at = Log().find(line); at != std::string::npos; at = Log().find(line, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("Failed to load sprite shadowtruck.\n"), 1u);
    EXPECT_EQ(count("Failed to load sprite nothing.\n"), 1u);
    EXPECT_EQ(count("Failed to load image nothing from bmp or jpeg.\n"), 1u) << "its files are looked for once";
    // The queue was emptied before the fifty requests, so 0 means that none of them posted another
    // quit message.
    EXPECT_EQ(QuitCount(*machine, -1), 0) << "and says so once";

    // The file is now a proper 1-bit picture, but the failure is remembered and the file is not
    // looked at again.
    WriteData("shadowtruck.bmp", gfx::Bmp1(4, 2, [](int, int) { return true; }));
    EXPECT_EQ(manager.GetSprite("shadowtruck", false), nullptr) << "remembered until the sprites are released";
    // Releasing the sprites forgets the failures but keeps the registered infos, so the next
    // request builds the shadow from the new file.
    manager.ReleaseSprites();
    EXPECT_NE(manager.GetSprite("shadowtruck", false), nullptr);
}

TEST_F(GraphicsTest, EachKindIsBuiltFromItsFiles) {
    SpriteManager& manager = SpriteManager::Instance();
    WriteData("glow.bmp", gfx::Bmp24(2, 2, {kGreen, kGreen, kGreen, kGreen}));
    // A second file named after the label with "Alpha" added makes a type 0 sprite an AlphaSprite.
    // No other setting is needed.
    WriteData("glowAlpha.bmp", gfx::Bmp24(2, 2, {0xFFFFFF, 0x808080, 0, 0xFFFFFF}));
    manager.RegisterSpriteInfo(Info("glow", 0));
    EXPECT_NE(dynamic_cast<AlphaSprite*>(manager.GetSprite("glow", false)), nullptr);

    // The shadow covers columns 2 to 5 and rows 1 to 3, so cropping removes two columns and one
    // row.
    WriteData("shadowcar.bmp", gfx::Bmp1(6, 4, [](int x, int y) { return x >= 2 && y >= 1; }));
    manager.RegisterSpriteInfo(Info("shadowcar", 1, true));
    auto* shadow = dynamic_cast<ShadowSprite*>(manager.GetSprite("shadowcar", false));
    ASSERT_NE(shadow, nullptr);
    // A cropped shadow still reports its full width of 6, whereas a cropped surface sprite reports
    // the cropped one.
    EXPECT_EQ(shadow->GetWidth(), 6);
    EXPECT_EQ(shadow->drawOffsetX, 2);
    FillTarget(Rgb565(31, 31, 31));
    shadow->Draw(0, 0);
    EXPECT_EQ(At(1, 1), Rgb565(31, 31, 31));
    // A shadow halves what is under it: each channel goes from 31 to 15. The pixel at (1, 1) lies
    // outside the shadow and keeps its colour.
    EXPECT_EQ(At(2, 1), Rgb565(15, 15, 15));

    // Three frames of 2 x 2 pixels stacked in one picture 6 rows high.
    WriteData("walk.bmp", gfx::Bmp24(2, 6, {kRed, kRed, kRed, kRed, kGreen, kGreen, kGreen, kGreen, kBlue, kBlue,
                                            kBlue, kBlue}));
    // Holds one frame number per line and sets the playing order. Frame 1 is not played, yet
    // GetNumFrames still counts all three pictures.
    WriteData("walkFrames.txt", "2\n0\n");
    manager.RegisterSpriteInfo(Info("walk", 2, false, 3));
    auto* walk = dynamic_cast<AnimatedSprite*>(manager.GetSprite("walk", false));
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->GetNumFrames(), 3);
    EXPECT_EQ(walk->frameSequence, (std::vector<int>{2, 0}));
}

TEST_F(GraphicsTest, InvalidSpritesAreDroppedWithAMessageBox) {
    SpriteManager& manager = SpriteManager::Instance();
    WriteData("probe.bmp", gfx::Bmp24(2, 2, {kRed, kRed, kRed, kRed}));
    manager.RegisterSpriteInfo(Info("probe", 0));
    Sprite* sprite = manager.GetSprite("probe", false);
    // Marking alone shows nothing. CheckSurfaces reports the sprite and drops it, so `sprite` must
    // not be used after that call.
    manager.MarkInvalid(sprite);
    manager.CheckSurfaces();
    ASSERT_EQ(machine->MessageBoxes().size(), 1u);
    EXPECT_EQ(machine->MessageBoxes()[0].text, "invalid sprite");
    EXPECT_EQ(machine->MessageBoxes()[0].caption, "invalid sprite");
    // The registration outlives the dropped sprite, so the next request builds a new one from the
    // file.
    Sprite* again = manager.GetSprite("probe", false);
    ASSERT_NE(again, nullptr);
    FillTarget(0x0841);
    again->Draw(3, 4);  // the new sprite, not the dropped one
    EXPECT_EQ(At(4, 5), Rgb565(31, 0, 0));
    // No sprite is marked any more, so a second check must not add another box.
    manager.CheckSurfaces();
    EXPECT_EQ(machine->MessageBoxes().size(), 1u);
}

TEST_F(GraphicsTest, CatalogueRegistersTheHundredAndTwelveLabels) {
    // The settings have to be loaded before the catalogue is registered, because registration
    // copies each interval into the animLength of its entry.
    WriteData("config.txt", "startruckInterval 2.5\nfrogidleInterval 0.75\n");
    ASSERT_TRUE(SettingsManager::Instance().LoadSettings("data\\config.txt"));
    EXPECT_TRUE(RegisterSpriteCatalogue());
    std::list<std::string> labels;
    SpriteManager& manager = SpriteManager::Instance();
    manager.GetLabels(labels);
    EXPECT_EQ(labels.size(), 112u);
    EXPECT_TRUE(std::is_sorted(labels.begin(), labels.end()));
    auto position = [&](const std::string& label) { return std::distance(labels.begin(), std::find(labels.begin(), labels.end(), label)); };
    // A label that begins another one sorts before it, so "cursor" precedes "cursordown". Then 'd'
    // comes before 'n', which puts "frogidle" ahead of "frogingoal".
    EXPECT_LT(position("cursor"), position("cursordown"));
    EXPECT_LT(position("frogidle"), position("frogingoal"));
    EXPECT_EQ(labels.front(), "barrelswimming");

    SpriteInfo* hippo = manager.GetSpriteInfo(MakeLabel("HIPPO_DIVING"));
    ASSERT_NE(hippo, nullptr);
    EXPECT_EQ(hippo->type, 3);
    EXPECT_EQ(hippo->frameCount, 14);
    EXPECT_TRUE(hippo->crop);
    EXPECT_TRUE(hippo->mirrored);
    EXPECT_FALSE(hippo->loop);
    EXPECT_FLOAT_EQ(manager.GetSpriteInfo("startruck")->animLength, 2.5f);
    EXPECT_EQ(manager.GetSpriteInfo("startruck")->frameCount, 30);
    EXPECT_FLOAT_EQ(manager.GetSpriteInfo("frogidle")->animLength, 0.75f);
    // The settings above hold no interval for this label, so its 1 s does not come from them.
    EXPECT_FLOAT_EQ(manager.GetSpriteInfo("titlemenu")->animLength, 1.0f);
    // A missing interval key is looked up (and logged) and gives 0.
    EXPECT_FLOAT_EQ(manager.GetSpriteInfo("explosion")->animLength, 0.0f);
    EXPECT_TRUE(Logged("explosionInterval"));

    int mirrored = 0;
    // Goes through the whole list, so a changed mirrored flag on a single entry changes the total.
    for (const std::string& label : labels) mirrored += manager.GetSpriteInfo(label)->mirrored ? 1 : 0;
    EXPECT_EQ(mirrored, 28);
    EXPECT_TRUE(manager.GetSpriteInfo("invisibleobject")->mirrored);
    EXPECT_FALSE(manager.GetSpriteInfo("frogidle")->mirrored);
}
