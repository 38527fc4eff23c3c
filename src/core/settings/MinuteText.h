#pragma once
// The minute boxes of the task settings dialog (delay and tip minutes) hold their text as it
// stands: the stored text goes in unchanged and is written back unchanged. Only when the box
// loses focus does a number outside its range become the nearest bound.
#include <string>
#include <string_view>

namespace kelvaro {

inline constexpr int kDelayMinutesMin = 1, kDelayMinutesMax = 99;
inline constexpr int kTipMinutesMin = 1, kTipMinutesMax = 59;

// The box's text after it has lost focus: an integer outside minimum..maximum becomes the
// nearest bound; anything else (a number in range, "05", an empty box, a text that is no
// integer) stays as typed.
std::string minuteTextOnLeaving(std::string_view typed, int minimum, int maximum);

}  // namespace kelvaro
