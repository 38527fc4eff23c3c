/*
 * Paints the green owner-drawn button into an off-screen bitmap through drawGreenButton and reads
 * single pixels back to check its gradient, border and text colours and the face and border each
 * button state picks. It then checks that scaledForDpi scales a 96-DPI size to the given DPI.
 */
#include "ui/win32/GreenLook.h"

#include <gtest/gtest.h>

namespace kelvaro::win32 {
namespace {

// A 80 x 24 owner-drawn button painted into a memory picture in the given state.
class PaintedButton {
public:
    PaintedButton(UINT state, const wchar_t* text) {
        // The popup is never shown. It exists so the DRAWITEMSTRUCT can name a real button window,
        // and that window carries the caption text.
        button_ = CreateWindowExW(0, L"BUTTON", text, WS_POPUP | BS_OWNERDRAW, 0, 0, 80, 24,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        const HDC screen = GetDC(nullptr);
        dc_ = CreateCompatibleDC(screen);
        bitmap_ = CreateCompatibleBitmap(screen, 80, 24);
        ReleaseDC(nullptr, screen);
        SelectObject(dc_, bitmap_);
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_BUTTON;
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = state;
        item.hwndItem = button_;
        item.hDC = dc_;
        item.rcItem = {0, 0, 80, 24};
        drawGreenButton(item);
    }
    // The memory DC is deleted before the bitmap because the bitmap is still selected into it, and
    // a selected bitmap cannot be deleted.
    ~PaintedButton() {
        DeleteDC(dc_);
        DeleteObject(bitmap_);
        DestroyWindow(button_);
    }
    COLORREF at(int x, int y) const { return GetPixel(dc_, x, y); }
    bool anyPixel(COLORREF color) const {
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 80; ++x)
                if (at(x, y) == color) return true;
        return false;
    }

private:
    HWND button_;
    HDC dc_;
    HBITMAP bitmap_;
};

// Sums the absolute red, green and blue differences, from 0 to 765. The gradient rows only need to
// be within 24 of the end colours, while the border rows must match exactly.
int distance(COLORREF a, COLORREF b) {
    return abs(GetRValue(a) - GetRValue(b)) + abs(GetGValue(a) - GetGValue(b)) +
           abs(GetBValue(a) - GetBValue(b));
}

TEST(GreenButton, AGradientFromLightToDarkGreenWithABorderAndWhiteText) {
    PaintedButton button(0, L"确定");
    EXPECT_LT(distance(button.at(40, 1), green::kButtonTop), 24);
    EXPECT_LT(distance(button.at(40, 22), green::kButtonBottom), 24);
    EXPECT_EQ(button.at(40, 0), green::kButtonBorder);
    EXPECT_EQ(button.at(40, 23), green::kButtonBorder);
    EXPECT_TRUE(button.anyPixel(green::kButtonText));
}

struct StateCase {
    const char* name;
    UINT state;
    COLORREF face;
    COLORREF border;
};

class GreenButtonStates : public testing::TestWithParam<StateCase> {};

TEST_P(GreenButtonStates, FaceAndBorderFollowTheState) {
    PaintedButton button(GetParam().state, L"");
    // Column 10 of the middle row lies inside the border and, with an empty caption, away from any
    // text. Column 0 is the border itself.
    EXPECT_EQ(button.at(10, 12), GetParam().face);
    EXPECT_EQ(button.at(0, 12), GetParam().border);
}

INSTANTIATE_TEST_SUITE_P(
    States, GreenButtonStates,
    testing::Values(StateCase{"Pressed", ODS_SELECTED, green::kButtonPressed, green::kButtonBorder},
                    StateCase{"Disabled", ODS_DISABLED, green::kButtonDisabled,
                              green::kButtonDisabledBorder},
                    StateCase{"PressedWithFocus", ODS_SELECTED | ODS_FOCUS, green::kButtonPressed,
                              green::kButtonFocusBorder}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GreenLook, SizesScaleWithTheDpi) {
    EXPECT_EQ(scaledForDpi(17, 96), 17);
    // 17 × 144 / 96 = 25.5 is expected as 26, so a half rounds up. 360 at 192 DPI doubles to 720.
    EXPECT_EQ(scaledForDpi(17, 144), 26);
    EXPECT_EQ(scaledForDpi(360, 192), 720);
}

}  // namespace
}  // namespace kelvaro::win32
