/*
 * Builds Win32 window regions for shaped windows. regionFromBitmap reads a bitmap as top-down
 * 32-bit pixels and passes a colour lookup to the core's shapeRuns. regionFromRuns turns each
 * resulting column run into a one-pixel-wide rectangle and hands them to ExtCreateRegion.
 */
#include "ui/win32/ShapedRegion.h"

#include <cstddef>
#include <cstdint>

namespace kelvaro::win32 {

// An empty run list gives nullptr. ExtCreateRegion is never called with zero rectangles.
HRGN regionFromRuns(const std::vector<ColumnRun>& runs) {
    if (runs.empty()) return nullptr;
    // RGNDATA is a header followed directly by its rectangles, so one buffer holds both. With 3
    // runs it is sizeof(RGNDATAHEADER) + 3 * sizeof(RECT) bytes.
    std::vector<std::byte> buffer(sizeof(RGNDATAHEADER) + runs.size() * sizeof(RECT));
    auto* header = reinterpret_cast<RGNDATAHEADER*>(buffer.data());
    header->dwSize = sizeof(RGNDATAHEADER);
    header->iType = RDH_RECTANGLES;
    header->nCount = static_cast<DWORD>(runs.size());
    header->nRgnSize = static_cast<DWORD>(runs.size() * sizeof(RECT));
    // The bounds start from the first run's own rectangle rather than an empty one. That way,
    // UnionRect never has to grow from a zero-sized box.
    RECT bounds{runs.front().x, runs.front().top, runs.front().x + 1, runs.front().bottom};
    auto* rects = reinterpret_cast<RECT*>(buffer.data() + sizeof(RGNDATAHEADER));
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const ColumnRun& run = runs[i];
        // Each run is one pixel wide. Run x=5, top=2, bottom=10 becomes {5, 2, 6, 10}, with right
        // and bottom exclusive.
        rects[i] = {run.x, run.top, run.x + 1, run.bottom};
        UnionRect(&bounds, &bounds, &rects[i]);
    }
    header->rcBound = bounds;
    // With no transform, the rectangles are taken in the bitmap's pixel coordinates. The caller
    // owns the returned handle.
    return ExtCreateRegion(nullptr, static_cast<DWORD>(buffer.size()),
                           reinterpret_cast<const RGNDATA*>(buffer.data()));
}

HRGN regionFromBitmap(HBITMAP bitmap) {
    BITMAP info{};
    if (GetObjectW(bitmap, sizeof info, &info) == 0 || info.bmWidth <= 0 || info.bmHeight <= 0) {
        return nullptr;
    }
    const int width = info.bmWidth, height = info.bmHeight;
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    // The negative height asks GetDIBits for top-down rows. Row y then starts at index y * width,
    // so in a 4-pixel-wide bitmap, pixel (1, 2) is pixels[9].
    format.bmiHeader.biHeight = -height;  // top row first
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    const HDC screen = GetDC(nullptr);
    // The screen DC only supplies a device context for the conversion. It is released before any
    // error return, so it is never leaked.
    const int rows = GetDIBits(screen, bitmap, 0, height, pixels.data(), &format, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    // A partial read yields no region, rather than a shape built from zero-filled rows.
    if (rows != height) return nullptr;
    // The fourth byte of a 32-bit DIB pixel is unused: only the colour decides.
    return regionFromRuns(shapeRuns(width, height, [&](int x, int y) {
        return pixels[static_cast<std::size_t>(y) * width + x] & 0x00FFFFFF;
    }));
}

}  // namespace kelvaro::win32
