/*
 * Turns a picture into vertical runs of shape pixels, treating the top-left pixel's colour as
 * background.
 */
#include "core/settings/RunListShape.h"

namespace kelvaro {

std::vector<ColumnRun> shapeRuns(int width, int height, const PixelAt& pixelAt) {
    std::vector<ColumnRun> runs;
    if (width <= 0 || height <= 0) return runs;
    const std::uint32_t key = pixelAt(0, 0);
    for (int x = 0; x < width; ++x) {
        int start = -1;
        for (int y = 0; y < height; ++y) {
            const bool shape = pixelAt(x, y) != key;
            if (shape && start < 0) start = y;
            if (!shape && start >= 0) {
                runs.push_back({x, start, y});
                start = -1;
            }
        }
        // A run that reaches the last row closes at height: with height 10 and shape from row 7
        // on, the run is 7..10.
        if (start >= 0) runs.push_back({x, start, height});
    }
    return runs;
}

}  // namespace kelvaro
