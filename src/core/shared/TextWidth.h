#pragma once
// Lengths of user texts in display width: an ASCII character counts 1, any other character
// 2 (as the bytes of a double-byte code page did). Invalid UTF-8 bytes count as one
// character each, so any byte string is measured and cut safely.
#include <string>
#include <string_view>
#include <vector>

namespace kelvaro {

int displayWidth(std::string_view utf8);
// The longest start of the text within the width; never splits a character.
std::string cutToDisplayWidth(std::string_view utf8, int width);
// The text cut into its characters (an invalid byte is one character).
std::vector<std::string_view> splitCharacters(std::string_view utf8);
// Whether every byte belongs to a well-formed UTF-8 character (no overlongs, no surrogates).
bool isValidUtf8(std::string_view text);

}  // namespace kelvaro
