#pragma once
// A status line longer than its band (a condition on a long program name, a large threshold)
// loses characters in its middle, so that the state word before and the action after stay
// readable; the whole line then goes into the tooltip before the hint. Each front end
// measures with its own font; the cut is the same on both.
#include <functional>
#include <string>
#include <string_view>

namespace kelvaro {

// The status line's width at 96 DPI, as MainWindowControls() places it.
inline constexpr int kStatusLineWidth = 285;
inline constexpr const char* kEllipsis = "\u2026";  // not a text: the same in every language

// Pixels the text takes in the front end's font.
using TextMeasure = std::function<int(std::string_view utf8)>;

struct FittedStatusLine {
    std::string shown;  // what the line shows
    std::string tip;    // its tooltip: the hint, after the whole line where it was cut
    bool cut = false;
};

FittedStatusLine fitStatusLine(std::string_view text, int width, const TextMeasure& measure);

}  // namespace kelvaro
