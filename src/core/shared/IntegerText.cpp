/*
 * Parses an integer by trimming blanks, taking one leading sign, choosing base 16 after a "$" or
 * "0x" prefix, and then requiring std::from_chars to consume every remaining character.
 */
#include "core/shared/IntegerText.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "core/shared/AsciiText.h"

namespace kelvaro {

std::optional<int> parseInteger(std::string_view text) {
    text = trimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.starts_with('$')) {
        base = 16;
        text.remove_prefix(1);
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    }
    // A second sign after the prefix, as in "-$-1" or "+-5", is rejected here, because from_chars
    // would otherwise accept a minus of its own.
    if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // Trailing characters, such as "12ab" in decimal, leave end short of the text's end, so the
    // text fails.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    // Hexadecimal texts are 32-bit patterns, so "$FFFFFFFF" is -1.
    if (base == 16 && value <= 0xFFFFFFFFLL) value = static_cast<std::int32_t>(value);
    // The sign is applied after the 32-bit fold, so "-$FFFFFFFF" folds to -1 and then becomes 1.
    if (negative) value = -value;
    // Parsing into 64 bits lets "-2147483648" pass: 2147483648 is negated into range. Decimal
    // values beyond int, and hexadecimal values wider than 32 bits, fail here.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace kelvaro
