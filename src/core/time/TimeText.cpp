/*
 * Renders DateTime values as fixed-format time and date texts and parses such texts back, decoding
 * through decodeDateTime and encoding through encodeTime and encodeDate. Parsing splits on ':' or
 * '-' into plain decimal fields, checks their ranges itself and returns nullopt on any failure.
 */
#include "core/time/TimeText.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <vector>

#include "core/shared/AsciiText.h"

namespace kelvaro {
namespace {

// Plain decimal digits only: no sign, no blanks.
std::optional<int> parseDigits(std::string_view text) {
    // Nine digits at most keep every accepted value below 1'000'000'000, within int, so from_chars
    // cannot overflow.
    if (text.empty() || text.size() > 9) return std::nullopt;
    if (text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Every piece must be digits: an empty one, as in "7::05" or a trailing "7:", fails the whole
// text.
std::optional<std::vector<int>> splitNumbers(std::string_view text, char separator) {
    std::vector<int> numbers;
    while (true) {
        const auto at = text.find(separator);
        const auto number = parseDigits(text.substr(0, at));
        if (!number) return std::nullopt;
        numbers.push_back(*number);
        if (at == std::string_view::npos) return numbers;
        text.remove_prefix(at + 1);
    }
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month must already be 1 to 12; parseDate checks it before calling.
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

std::string formatTime(DateTime value) {
    const CivilDateTime c = decodeDateTime(value);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", c.hour, c.minute, c.second);
    return text;
}

std::string formatDate(DateTime value) {
    const CivilDateTime c = decodeDateTime(value);
    // Fields are unpadded: 5 March 2024 gives "2024-3-5".
    return std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day);
}

std::string formatDateTime(DateTime value) {
    return formatDate(value) + " " + formatTime(value);
}

std::optional<DateTime> parseTime(std::string_view text) {
    const auto parts = splitNumbers(trimBlanks(text), ':');
    if (!parts || parts->size() > 3) return std::nullopt;
    int fields[3] = {0, 0, 0};
    // Missing trailing fields stay 0: "7" gives 07:00:00 and "7:05" gives 07:05:00.
    for (std::size_t i = 0; i < parts->size(); ++i) fields[i] = (*parts)[i];
    if (fields[0] > 23 || fields[1] > 59 || fields[2] > 59) return std::nullopt;
    return encodeTime(fields[0], fields[1], fields[2]);
}

std::optional<DateTime> parseDate(std::string_view text) {
    const auto parts = splitNumbers(trimBlanks(text), '-');
    if (!parts || parts->size() != 3) return std::nullopt;
    const int year = (*parts)[0], month = (*parts)[1], day = (*parts)[2];
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    // Checked here so that encodeDate never rolls an impossible day over: "2023-2-29" fails, and
    // "2024-2-29" passes as 2024 is a leap year.
    if (day < 1 || day > daysInMonth(year, month)) return std::nullopt;
    return encodeDate(year, month, day);
}

std::optional<DateTime> parseDateTime(std::string_view text) {
    text = trimBlanks(text);
    // Only the first blank splits the text: the rest, blanks included, goes to parseTime.
    const auto blank = text.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    const auto date = parseDate(text.substr(0, blank));
    const auto time = parseTime(text.substr(blank + 1));
    if (!date || !time) return std::nullopt;
    return *date + *time;
}

}  // namespace kelvaro
