#pragma once
#include <optional>
#include <string_view>

namespace kelvaro {

// A signed decimal integer, or hexadecimal after a "$" or "0x" prefix (either letter case).
// Hexadecimal texts are 32-bit patterns, so "$FFFFFFFF" is -1. Blanks around are ignored;
// anything else, or a value out of range, is no integer.
std::optional<int> parseInteger(std::string_view text);

}  // namespace kelvaro
