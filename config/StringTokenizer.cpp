#include "config/StringTokenizer.h"

#include <algorithm>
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

int StringTokenizer::NextInt() {
    int value = 0;
    if (index < GetNumTokens()) std::sscanf(tokens[index].c_str(), "%d", &value);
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
