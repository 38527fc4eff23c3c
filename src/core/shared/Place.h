#pragma once
// A control's place inside its window, in pixels at 96 DPI: left, top, width, height.
namespace kelvaro {

struct Place {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Place&, const Place&) = default;
};

}  // namespace kelvaro
