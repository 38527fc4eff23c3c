#include "core/settings/MinuteText.h"

#include <algorithm>
#include <charconv>

namespace kelvaro {

std::string minuteTextOnLeaving(std::string_view typed, int minimum, int maximum) {
    std::string_view digits = typed;
    if (digits.size() > 1 && digits[0] == '+' && digits[1] != '-') digits.remove_prefix(1);
    int number = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, number);
    // A number too large for an int is no number, as for the box itself.
    if (digits.empty() || error != std::errc() || stop != end) return std::string(typed);
    if (number >= minimum && number <= maximum) return std::string(typed);
    return std::to_string(std::clamp(number, minimum, maximum));
}

}  // namespace kelvaro
