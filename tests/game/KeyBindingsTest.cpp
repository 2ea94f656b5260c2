// The game's keys: what works out of the box, how binding swaps, what can
// never be bound, and the settings file's names for every key.
#include <gtest/gtest.h>

#include "game/KeyBindings.h"
#include "platform/Platform.h"

namespace {

using namespace platform;

// A default-constructed object already holds the bindings, before any settings are read. The three
// rows with -1 pin keys that belong to no action: E, Escape and the keypad's 5, which lies between
// the four bound digits.
TEST(KeyBindings, OutOfTheBoxArrowsWasdKeypadSpaceEnterAndP) {
    const KeyBindings keys;
    struct Case {
        int key;
        int action;
    };
    const Case cases[] = {
        {VK_UP_KEY, GA_UP},        {'W', GA_UP},         {VK_NUMPAD0_KEY + 8, GA_UP},
        {VK_DOWN_KEY, GA_DOWN},    {'S', GA_DOWN},       {VK_NUMPAD0_KEY + 2, GA_DOWN},
        {VK_LEFT_KEY, GA_LEFT},    {'A', GA_LEFT},       {VK_NUMPAD0_KEY + 4, GA_LEFT},
        {VK_RIGHT_KEY, GA_RIGHT},  {'D', GA_RIGHT},      {VK_NUMPAD0_KEY + 6, GA_RIGHT},
        {VK_SPACE_KEY, GA_CATCH},  {VK_RETURN_KEY, GA_CATCH}, {'P', GA_PAUSE},
        {'E', -1},                 {VK_ESCAPE_KEY, -1},  {VK_NUMPAD0_KEY + 5, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(keys.ActionFor(c.key), c.action) << KeyBindings::KeyName(c.key);
    EXPECT_EQ(keys.Keys(GA_UP).front(), VK_UP_KEY) << "the first key is the one the options show first";
}

// The steps build on one another, so each expected list depends on the binds before it.
TEST(KeyBindings, ATakenKeySwapsAndAnOwnKeyMovesToTheFront) {
    KeyBindings keys;
    // 'D' belongs to moving right: right gets up's old first key in its place.
    ASSERT_TRUE(keys.Bind(GA_UP, 'D'));
    // Up started as Up, W, Keypad8. D takes the front and the up arrow goes to the very slot D had
    // in right's list, so both lists keep their length and their other keys stay put.
    EXPECT_EQ(keys.Keys(GA_UP), (std::vector<int>{'D', 'W', VK_NUMPAD0_KEY + 8}));
    EXPECT_EQ(keys.Keys(GA_RIGHT), (std::vector<int>{VK_RIGHT_KEY, VK_UP_KEY, VK_NUMPAD0_KEY + 6}));
    EXPECT_EQ(keys.ActionFor(VK_UP_KEY), GA_RIGHT);

    // W is already one of up's own keys, so only the order changes, from D, W, Keypad8 to W, D,
    // Keypad8, and no other action gives or gets a key.
    ASSERT_TRUE(keys.Bind(GA_UP, 'W'));
    EXPECT_EQ(keys.Keys(GA_UP), (std::vector<int>{'W', 'D', VK_NUMPAD0_KEY + 8}));

    // A free key replaces the first key, which is then free.
    ASSERT_TRUE(keys.Bind(GA_PAUSE, VK_F1_KEY + 4));
    EXPECT_EQ(keys.Keys(GA_PAUSE), (std::vector<int>{VK_F1_KEY + 4}));
    EXPECT_EQ(keys.ActionFor('P'), -1);

    // Every key is still held by exactly one action.
    for (int key = 1; key < 256; ++key) {
        // Counts hits over all lists, so a key held twice by one action would show up as well.
        // Zero is fine, as many keys are bound to nothing.
        int holders = 0;
        for (int action = 0; action < GA_COUNT; ++action)
            for (int k : keys.Keys(GameAction(action))) holders += k == key;
        EXPECT_LE(holders, 1) << key;
    }
}

TEST(KeyBindings, EscapeF11AndUnnamedKeysCannotBeBound) {
    KeyBindings keys;
    // Compared as a whole at the end, which also catches a Bind that returns false after changing
    // part of a list.
    const KeyBindings before = keys;
    // 255 fits the key range but cannot be bound, while 1000 and -3 lie outside it.
    for (int key : {int(VK_ESCAPE_KEY), int(VK_F11_KEY), 0, 255, 1000, -3}) {
        EXPECT_FALSE(keys.Bind(GA_CATCH, key)) << key;
        EXPECT_FALSE(KeyBindings::IsBindable(key)) << key;
    }
    EXPECT_TRUE(keys == before);
}

TEST(KeyBindings, EveryKeyNameComesBackAsItsKey) {
    int named = 0;
    for (int key = 0; key < 256; ++key) {
        const char* name = KeyBindings::KeyName(key);
        if (name == nullptr) continue;
        ++named;
        // Two keys with the same name would fail here, since the name can lead back to only one of
        // them.
        EXPECT_EQ(KeyBindings::KeyFromName(name), key) << name;
    }
    // Without this count the loop would pass even if no key had a name.
    EXPECT_GT(named, 90);
    EXPECT_EQ(KeyBindings::KeyFromName("keypad8"), VK_NUMPAD0_KEY + 8) << "any letter case";
    EXPECT_EQ(KeyBindings::KeyFromName("w"), 'W');
    // 0 can mean "no such key" because 0 is itself not bindable.
    EXPECT_EQ(KeyBindings::KeyFromName("Nope"), 0);
    EXPECT_EQ(KeyBindings::KeyFromName(";"), 0) << "punctuation goes by its name, not its sign";
}

TEST(KeyBindings, TheSettingsFormRoundTripsAndRefusesWhatCannotBe) {
    KeyBindings keys;
    EXPECT_EQ(keys.KeysText(GA_UP), "Up W Keypad8");
    EXPECT_EQ(keys.KeysText(GA_CATCH), "Space Enter");
    // The double space and the small f are accepted on reading, but the text comes back in the one
    // standard form.
    ASSERT_TRUE(keys.SetKeysText(GA_CATCH, "Semicolon  f5"));
    EXPECT_EQ(keys.KeysText(GA_CATCH), "Semicolon F5");
    // Taking a key another action holds moves it here.
    ASSERT_TRUE(keys.SetKeysText(GA_PAUSE, "W"));
    // Unlike Bind, this does not swap: up gets nothing for W and is left with two keys.
    EXPECT_EQ(keys.KeysText(GA_UP), "Up Keypad8");
    const KeyBindings before = keys;
    // In turn: no key at all, two keys that cannot be bound, a key given twice, four keys, and an
    // unknown name after a good one.
    for (const char* bad : {"", "Escape", "F11", "Up Up", "A B C D", "Up Sideways"}) {
        EXPECT_FALSE(keys.SetKeysText(GA_UP, bad)) << bad;
    }
    EXPECT_TRUE(keys == before) << "a refused line changes nothing";
}

}  // namespace
