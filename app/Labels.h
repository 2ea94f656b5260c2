// Sprite and sound labels and the string operations built on them.
//
// Labels are written in capitals with underscores ("FROG_MOVE_UP") and
// normalised by MakeLabel (underscores removed, A-Z lower-cased: "frogmoveup")
// before every lookup. Callers build each label once and keep it.
#pragma once

#include <string>

// Removes every occurrence of every character of `chars`, in place.
void RemoveChars(std::string& text, const std::string& chars);
// Lower-/upper-cases the letters A-Z (a-z) in place; other bytes stay.
void ToLower(std::string& text);
void ToUpper(std::string& text);
std::string Concat(const std::string& a, const std::string& b);
std::string IntToString(int value);
std::string SubString(const std::string& text, size_t start, size_t length);
// The last n characters (the whole text when it is shorter).
std::string Right(const std::string& text, size_t n);

std::string MakeLabel(const std::string& name);
// The suffix under which a label's mirrored sprite is stored: "mirrored".
const std::string& MirroredSuffix();
