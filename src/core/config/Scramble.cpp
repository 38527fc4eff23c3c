#include "core/config/Scramble.h"

#include <array>
#include <cstdint>

namespace kelvaro {

namespace {

// Part of the file format: changing it makes every stored scrambled value unreadable.
constexpr std::array<std::uint8_t, 8> kScrambleKey = {0x5A, 0x3C, 0x96, 0xE1,
                                                      0x27, 0xB4, 0x4D, 0x78};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string ScrambleText(std::string_view plain) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string stored;
    stored.reserve(plain.size() * 2);
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const auto b = static_cast<std::uint8_t>(plain[i]) ^ kScrambleKey[i % kScrambleKey.size()];
        stored += kDigits[b >> 4];
        stored += kDigits[b & 0x0F];
    }
    return stored;
}

std::string UnscrambleText(std::string_view stored) {
    std::string plain;
    plain.reserve(stored.size() / 2);
    for (std::size_t j = 0; j < stored.size() / 2; ++j) {
        const int high = hexDigit(stored[2 * j]);
        const int low = hexDigit(stored[2 * j + 1]);
        if (high < 0 || low < 0) break;  // the value ends at the first pair that is no number
        plain += static_cast<char>((high << 4 | low) ^ kScrambleKey[j % kScrambleKey.size()]);
    }
    return plain;
}

}  // namespace kelvaro
