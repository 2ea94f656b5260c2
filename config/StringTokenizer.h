// The tokens of a text: maximal runs of characters none of which is a
// delimiter, with a read index starting at 0. The Next* readers convert the
// token at the index (as scanf's "%d" / "%f" would) and advance by one; past
// the last token they yield 0, 0.0, false or "". NextFloat yields 0.0 for a
// token that reads as infinite or not a number. An integer whose digits go
// beyond 32 bits reads as the nearest 32-bit value (where "%d" itself is
// undefined); NextInt(outOfRange) tells when that happened.
#pragma once

#include <string>
#include <vector>

class StringTokenizer {
public:
    StringTokenizer() = default;
    StringTokenizer(const std::string& text, const std::string& delimiters);

    void Skip(int n);
    int GetNumTokens() const { return static_cast<int>(tokens.size()); }
    int GetNumRemaining() const { return GetNumTokens() - index; }
    int NextInt();
    int NextInt(bool& outOfRange);
    float NextFloat();
    bool NextBool();
    std::string NextString();

    // The leading integer of `text` as "%d" reads it (blanks, a sign, digits:
    // "12abc" is 12, "3.7" is 3, "x" is 0), held to the 32-bit range.
    static int ReadLeadingInt(const char* text, bool& outOfRange);

private:
    std::vector<std::string> tokens;
    int index = 0;
};
