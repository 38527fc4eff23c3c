#pragma once
// The run list's FileCount as its readers may use it. The list window never saves more than
// a user can pick by hand, so a larger stored count is damage: bounding it keeps a bad
// value from making the action or the window read (and start) millions of entries.
#include <algorithm>

namespace kelvaro {

inline constexpr int kRunListLimit = 1000;

inline int boundedRunListCount(int stored) {
    return std::clamp(stored, 0, kRunListLimit);
}

}  // namespace kelvaro
