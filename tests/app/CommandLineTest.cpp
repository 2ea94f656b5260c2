// The command line: what getopt_long accepts and how everything else is
// refused (the binary prints the error with the usage and exits with 2;
// tests/app/InstallTest.cpp runs that for real).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

// Builds the argument array as main receives it: the program's name first and a null pointer last,
// which the count leaves out. The name is inserted before any pointer is taken, because the
// insertion moves the strings and a short string may keep its characters inside the object itself.
CommandLine Parse(std::vector<std::string> words) {
    words.insert(words.begin(), "tarvellion");
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    return CommandLine::Parse(int(words.size()), argv.data());
}

TEST(CommandLine, TheOptionsAndTheirForms) {
    CommandLine line = Parse({"--windowed", "--scale=sharp", "--data-dir", "/d"});
    EXPECT_EQ(line.error, "");
    EXPECT_TRUE(line.windowed);
    EXPECT_TRUE(line.scaleGiven);
    EXPECT_EQ(line.scaling, UserSettings::Scaling::Sharp);
    EXPECT_EQ(line.dataDir, "/d");

    // The two options with values swap their forms here: --data-dir now has the equals sign and
    // --scale takes the next word.
    line = Parse({"--data-dir=/e", "--scale", "smooth", "--vers"});
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.dataDir, "/e");
    EXPECT_EQ(line.scaling, UserSettings::Scaling::Smooth);
    EXPECT_TRUE(line.version) << "an unambiguous prefix names its option";

    line = Parse({"--refresh=59.94"});
    EXPECT_EQ(line.error, "");
    EXPECT_DOUBLE_EQ(line.refreshRate, 59.94);
    EXPECT_DOUBLE_EQ(Parse({}).refreshRate, 0.0) << "the display's own rate";

    line = Parse({"--help"});
    EXPECT_TRUE(line.help);
    EXPECT_FALSE(Parse({}).help);
}

TEST(CommandLine, EverythingElseIsAnErrorNamingWhatWasWrong) {
    struct Case {
        std::vector<std::string> words;
        std::string error;
    };
    // A missing value and an empty one get different messages. A valid option in front does not
    // hide a bad one behind it. The rate 30 is below the range and 60Hz has trailing letters, yet
    // both give the same message with the value quoted as typed.
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--windowed", "-x"}, "unknown option -x"},
        {{"--data-dir"}, "option --data-dir wants a value"},
        {{"--data-dir="}, "--data-dir wants a directory"},
        {{"--scale=blurry"}, "--scale wants sharp or smooth, not \"blurry\""},
        {{"windowed"}, "unexpected argument \"windowed\""},
        {{"--windowed=yes"}, "unknown option --windowed=yes"},
        {{"--refresh=30"}, "--refresh wants a rate from 50 to 240 Hz, not \"30\""},
        {{"--refresh=60Hz"}, "--refresh wants a rate from 50 to 240 Hz, not \"60Hz\""},
    };
    for (const Case& c : cases) EXPECT_EQ(Parse(c.words).error, c.error) << c.words[0];
    // The parser starts afresh every time: an error does not stick.
    EXPECT_EQ(Parse({"--windowed"}).error, "");
}

}  // namespace
