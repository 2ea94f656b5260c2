/*
 * Byte-wise string helpers, and the label normalisation built from two of them. The case changes
 * test plain ASCII ranges, so the locale has no say and the bytes of UTF-8 letters outside ASCII
 * pass unchanged.
 */
#include "app/Labels.h"

#include <cstdio>

void RemoveChars(std::string& text, const std::string& chars) {
    std::string kept;
    kept.reserve(text.size());
    for (char c : text)
        if (chars.find(c) == std::string::npos) kept.push_back(c);
    text.swap(kept);
}

void ToLower(std::string& text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

void ToUpper(std::string& text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

std::string Concat(const std::string& a, const std::string& b) { return a + b; }

std::string IntToString(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", value);
    return buffer;
}

std::string SubString(const std::string& text, size_t start, size_t length) {
    // substr throws for a start beyond the end, hence this test; a length running past the end it
    // cuts by itself.
    if (start >= text.size()) return std::string();
    return text.substr(start, length);
}

std::string Right(const std::string& text, size_t n) {
    // Tested first because size() - n is unsigned and would wrap.
    if (n >= text.size()) return text;
    return text.substr(text.size() - n);
}

std::string MakeLabel(const std::string& name) {
    std::string label = name;
    RemoveChars(label, "_");
    ToLower(label);
    return label;
}

const std::string& MirroredSuffix() {
    static const std::string suffix = MakeLabel("_MIRRORED");
    return suffix;
}
