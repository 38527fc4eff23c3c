/*
 * Checks that regionFromBitmap turns a 32-bit top-down picture into a region that covers just the
 * pixels differing from its top-left key colour. pictureFrom builds such a bitmap from rows of
 * text, and regionRows reads a region back into rows by probing every pixel, so each test compares
 * plain strings. The tests cover an exact shape and its bounding box, the null results for a
 * picture with no shape, for no bitmap and for an empty run list, and a window that takes the
 * region through SetWindowRgn.
 */
#include "ui/win32/ShapedRegion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvaro::win32 {
namespace {

// A picture drawn from rows of text: '.' the key colour (as the top-left pixel), '#' shape.
HBITMAP pictureFrom(const std::vector<std::string>& rows) {
    // The width comes from the first row, so callers pass rows of equal length.
    const int width = static_cast<int>(rows.front().size());
    const int height = static_cast<int>(rows.size());
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    // Because rows run top-down and 32-bit pixels need no row padding, pixel (x, y) sits at index
    // y * width + x, which is what the loop below uses.
    format.bmiHeader.biHeight = -height;  // top row first
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    // The call returns the pixel memory through `bits`, and the loop writes into it directly; the
    // bitmap owns that memory, so callers release both with one DeleteObject.
    const HBITMAP bitmap = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* pixels = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            // The unused fourth byte differs: it must not make a key pixel count as shape.
            pixels[y * width + x] = rows[y][x] == '#' ? 0x00336633 : (x % 2 ? 0xFF00FF00 : 0x0000FF00);
    return bitmap;
}

std::vector<std::string> regionRows(HRGN region, int width, int height) {
    // Every cell starts as '.', so the result equals the picture only if the region covers each
    // '#' pixel and nothing else.
    std::vector<std::string> rows(height, std::string(width, '.'));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (PtInRegion(region, x, y)) rows[y][x] = '#';
    return rows;
}

TEST(ShapedRegion, HoldsExactlyThePicturesShapePixels) {
    const std::vector<std::string> picture = {
        "..##..",
        ".####.",
        "######",
        ".#..#.",
    };
    const HBITMAP bitmap = pictureFrom(picture);
    const HRGN region = regionFromBitmap(bitmap);
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(regionRows(region, 6, 4), picture);
    RECT box{};
    // The shape reaches column 0 and column 5 in "######" and spans rows 0 to 3, so the box runs
    // from 0,0 to 6,4 with right and bottom exclusive.
    GetRgnBox(region, &box);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, 6);
    EXPECT_EQ(box.bottom, 4);
    DeleteObject(region);
    DeleteObject(bitmap);
}

TEST(ShapedRegion, NoRegionForAnEmptyShapeOrNoPicture) {
    const HBITMAP blank = pictureFrom({"...", "..."});
    EXPECT_EQ(regionFromBitmap(blank), nullptr);
    DeleteObject(blank);
    EXPECT_EQ(regionFromBitmap(nullptr), nullptr);
    // An empty run list gives no region either.
    EXPECT_EQ(regionFromRuns({}), nullptr);
}

TEST(ShapedRegion, AWindowTakesTheRegion) {
    const HBITMAP bitmap = pictureFrom({".##.", "####"});
    const HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 4, 2, nullptr, nullptr,
                                        GetModuleHandleW(nullptr), nullptr);
    // On success SetWindowRgn takes ownership of the region, so the test never deletes it.
    ASSERT_NE(SetWindowRgn(window, regionFromBitmap(bitmap), FALSE), 0);
    // GetWindowRgn copies into an existing region, so an empty one is made first.
    const HRGN copy = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(window, copy), ERROR);
    EXPECT_EQ(regionRows(copy, 4, 2), (std::vector<std::string>{".##.", "####"}));
    DeleteObject(copy);
    DestroyWindow(window);
    DeleteObject(bitmap);
}

}  // namespace
}  // namespace kelvaro::win32
