/*
 * Rectangle arithmetic for window placement: each placing function builds a rectangle of the
 * wanted size at the wanted spot and passes it through keptInside, which clamps each axis on its
 * own with keptStart.
 */
#include "core/shared/ScreenPlacement.h"

#include <algorithm>

namespace kelvaro {

namespace {

// The start of a span of `length` moved inside [low, high); the low edge wins when it
// cannot fit.
int keptStart(int start, int length, int low, int high) {
    // Example: start 900 and length 200 in [0, 1000) give min(900, 800) = 800. A length of 1200
    // gives min(900, -200) = -200, and the max with low brings it back to 0.
    return std::max(low, std::min(start, high - length));
}

ScreenRect sized(int left, int top, ScreenSize size) {
    return {left, top, left + size.width, top + size.height};
}

}  // namespace

ScreenRect keptInside(ScreenRect window, ScreenRect area) {
    const ScreenSize size{window.right - window.left, window.bottom - window.top};
    return sized(keptStart(window.left, size.width, area.left, area.right),
                 keptStart(window.top, size.height, area.top, area.bottom), size);
}

ScreenRect centredOn(ScreenRect owner, ScreenSize size, ScreenRect area) {
    // Summing both edges before halving centres on the owner. For example, owner 100..500 and
    // width 200 give (600 - 200) / 2 = 200.
    const int left = (owner.left + owner.right - size.width) / 2;
    const int top = (owner.top + owner.bottom - size.height) / 2;
    return keptInside(sized(left, top, size), area);
}

ScreenRect offsetFrom(ScreenRect anchor, int offsetX, int offsetY, ScreenSize size,
                      ScreenRect area) {
    return keptInside(sized(anchor.left + offsetX, anchor.top + offsetY, size), area);
}

ScreenRect withoutMargins(ScreenRect area, ScreenRect margins) {
    // Each margin moves its own edge inward, so positive margins shrink the area on every side.
    return {area.left + margins.left, area.top + margins.top, area.right - margins.right,
            area.bottom - margins.bottom};
}

}  // namespace kelvaro
