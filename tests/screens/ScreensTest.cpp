// Whole screens of the real program, compared with their golden pictures in
// tests/screens/golden.
#include <gtest/gtest.h>

#include "screens/ScreenScript.h"

namespace {

using screentest::ScreenTest;

TEST_F(ScreenTest, TitleWithTheStartButtonUnderThePointer) {
    Play({Settled(GS_TITLE_MENU), MouseAt(130, 540), Capture("title")});
}

}  // namespace
