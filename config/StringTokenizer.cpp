#include "config/StringTokenizer.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>

StringTokenizer::StringTokenizer(const std::string& text, const std::string& delimiters) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t start = text.find_first_not_of(delimiters, pos);
        if (start == std::string::npos) break;
        size_t end = text.find_first_of(delimiters, start);
        if (end == std::string::npos) end = text.size();
        tokens.push_back(text.substr(start, end - start));
        pos = end;
    }
}

void StringTokenizer::Skip(int n) {
    // Summed wide so that no n, however large, can overflow the index.
    const long long target = static_cast<long long>(index) + n;
    index = static_cast<int>(std::clamp<long long>(target, 0, GetNumTokens()));
}

int StringTokenizer::ReadLeadingInt(const char* text, bool& outOfRange) {
    outOfRange = false;
    while (std::isspace(static_cast<unsigned char>(*text))) ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    // Counted in 64 bits and stopped at the first step beyond 32.
    constexpr long long kLimit = static_cast<long long>(INT_MAX) + 1;
    long long magnitude = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
        magnitude = magnitude * 10 + (*text - '0');
        if (magnitude > kLimit) magnitude = kLimit + 1;
    }
    if (negative) {
        if (magnitude > kLimit) outOfRange = true;
        return magnitude >= kLimit ? INT_MIN : static_cast<int>(-magnitude);
    }
    if (magnitude > INT_MAX) {
        outOfRange = true;
        return INT_MAX;
    }
    return static_cast<int>(magnitude);
}

int StringTokenizer::NextInt() {
    bool outOfRange = false;
    return NextInt(outOfRange);
}

int StringTokenizer::NextInt(bool& outOfRange) {
    outOfRange = false;
    int value = 0;
    if (index < GetNumTokens()) value = ReadLeadingInt(tokens[index].c_str(), outOfRange);
    Skip(1);
    return value;
}

float StringTokenizer::NextFloat() {
    float value = 0.0f;
    if (index < GetNumTokens()) std::sscanf(tokens[index].c_str(), "%f", &value);
    Skip(1);
    // "%f" also reads inf, nan and numbers too large for a float (as inf);
    // no value of the game can be one, and either would spread through
    // every position and timer it touches.
    if (!std::isfinite(value)) return 0.0f;
    return value;
}

bool StringTokenizer::NextBool() { return NextInt() != 0; }

std::string StringTokenizer::NextString() {
    std::string value;
    if (index < GetNumTokens()) value = tokens[index];
    Skip(1);
    return value;
}
