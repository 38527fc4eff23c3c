#pragma once
// The run list window's outline: every pixel whose colour differs from the top-left
// pixel's belongs to the window.
#include <cstdint>
#include <functional>
#include <vector>

namespace kelvaro {

// A run of shape pixels in one column: x, rows top .. bottom - 1.
struct ColumnRun {
    int x = 0;
    int top = 0;
    int bottom = 0;
    friend bool operator==(const ColumnRun&, const ColumnRun&) = default;
};

using PixelAt = std::function<std::uint32_t(int x, int y)>;

// Column by column, top to bottom; empty for a picture without width or height.
std::vector<ColumnRun> shapeRuns(int width, int height, const PixelAt& pixelAt);

}  // namespace kelvaro
