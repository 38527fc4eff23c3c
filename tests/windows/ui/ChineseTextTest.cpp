// The test prefix must draw the Chinese interface as glyphs: with no CJK font linked to the
// dialog fonts, every character comes out as the same empty box.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace kelvaro::win32 {
namespace {

// The pixels of one character drawn in black on white with the given font.
std::vector<COLORREF> drawn(HFONT font, const wchar_t* character) {
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, 32, 32);
    ReleaseDC(nullptr, screen);
    SelectObject(dc, bitmap);
    SelectObject(dc, font);
    RECT all{0, 0, 32, 32};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, character, 1, &all, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) pixels.push_back(GetPixel(dc, x, y));
    DeleteDC(dc);
    DeleteObject(bitmap);
    return pixels;
}

struct FontCase {
    const char* name;
    HFONT font;
};

std::vector<FontCase> interfaceFonts() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return {{"MessageFont", CreateFontIndirectW(&metrics.lfMessageFont)},
            {"CaptionFont", CreateFontIndirectW(&metrics.lfCaptionFont)},
            {"DefaultGuiFont", static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))}};
}

TEST(ChineseText, DifferentCharactersDrawDifferently) {
    for (const FontCase& font : interfaceFonts()) {
        const auto first = drawn(font.font, L"定");
        const auto second = drawn(font.font, L"机");
        const auto blank = drawn(font.font, L" ");
        EXPECT_TRUE(first != second) << font.name << ": both characters drew the same box";
        EXPECT_TRUE(first != blank) << font.name << ": nothing drawn";
    }
}

}  // namespace
}  // namespace kelvaro::win32
