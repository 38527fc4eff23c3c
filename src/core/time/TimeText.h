#pragma once
// Every time and date text of the program: fixed formats, whatever the user's locale.
// Rendering rounds to the millisecond, then drops the fraction of the second.
#include <optional>
#include <string>
#include <string_view>

#include "core/time/DateTime.h"

namespace kelvaro {

std::string formatTime(DateTime value);      // "hh:mm:ss", hours 00..23
std::string formatDate(DateTime value);      // "yyyy-M-d"
std::string formatDateTime(DateTime value);  // "yyyy-M-d hh:mm:ss"

// "7", "7:05", "07:05:00" and "0" are times; failure is a value, never an exception.
std::optional<DateTime> parseTime(std::string_view text);
std::optional<DateTime> parseDate(std::string_view text);      // "yyyy-M-d"
std::optional<DateTime> parseDateTime(std::string_view text);  // date, one blank, time

}  // namespace kelvaro
