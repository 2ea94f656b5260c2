/*
 * Checks that text is split at runs of delimiters and that the tokens are handed out through one
 * position, which the Next methods and Skip move and which never leaves the range of tokens.
 */
#include <gtest/gtest.h>

#include "config/StringTokenizer.h"

namespace {

TEST(StringTokenizerTest, TokensAreRunsWithoutDelimiters) {
    StringTokenizer tokens("  alpha\t12 \t -3.5  7x ", " \t");
    EXPECT_EQ(tokens.GetNumTokens(), 4);
    EXPECT_EQ(tokens.NextString(), "alpha");
    EXPECT_EQ(tokens.GetNumRemaining(), 3);
    EXPECT_EQ(tokens.NextInt(), 12);
    EXPECT_FLOAT_EQ(tokens.NextFloat(), -3.5f);
    EXPECT_EQ(tokens.NextInt(), 7);
    EXPECT_EQ(tokens.GetNumRemaining(), 0);
    EXPECT_EQ(tokens.NextInt(), 0) << "past the end";
    EXPECT_EQ(tokens.NextString(), "");
    EXPECT_FALSE(tokens.NextBool());
}

TEST(StringTokenizerTest, FloatsThatAreNotFiniteReadAsZero) {
    StringTokenizer tokens("inf -INF nan 1e39 -1e39 3.4e38 1e-50", " ");
    // 1e39 is beyond the largest float, about 3.4e38, and would become infinite, so it reads as 0.
    // 1e-50 is too small for a float and reaches 0 by underflow.
    const float expected[] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 3.4e38f, 0.0f};
    for (float value : expected) EXPECT_EQ(tokens.NextFloat(), value);
}

TEST(StringTokenizerTest, SkipStaysWithinTheTokens) {
    StringTokenizer tokens("a,b,,c", ",");
    EXPECT_EQ(tokens.GetNumTokens(), 3);
    tokens.Skip(2);
    EXPECT_EQ(tokens.NextString(), "c");
    tokens.Skip(10);
    EXPECT_EQ(tokens.GetNumRemaining(), 0);
    // From position 3, ten steps back stop at 0, so the first token comes again.
    tokens.Skip(-10);
    EXPECT_EQ(tokens.NextString(), "a");
    tokens.Skip(2147483647);  // no overflow past the end
    EXPECT_EQ(tokens.GetNumRemaining(), 0);
    tokens.Skip(-2147483647 - 1);
    EXPECT_EQ(tokens.GetNumRemaining(), 3);
    EXPECT_TRUE(StringTokenizer("x1 5", " ").NextBool() == false) << "x1 does not read as a number";
    EXPECT_EQ(StringTokenizer("", " ").GetNumTokens(), 0);
}

}  // namespace
