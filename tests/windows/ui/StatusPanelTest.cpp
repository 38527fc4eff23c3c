/*
 * Exercises StatusPanel on a real, visible parent window: which of the five mode boxes is shown,
 * label and caption text, the text colour each label answers to WM_CTLCOLORSTATIC, and placing and
 * hiding a today marker. The fixture creates the parent before the panel, which needs it, and its
 * destructor destroys the parent window together with the child controls on it.
 */
#include "ui/win32/StatusPanel.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>

namespace kelvaro::win32 {
namespace {

std::wstring textOf(HWND window) {
    // Text longer than 255 characters would be cut off; the tests use short text only.
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

class StatusPanelTest : public testing::Test {
protected:
    // Declared before `panel`, so the window already exists when the panel is built on it.
    HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 611, 338,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    StatusPanel panel{parent, 8, 82};
    ~StatusPanelTest() override { DestroyWindow(parent); }

    // Reads the WS_VISIBLE style bit instead of calling IsWindowVisible, so the answer depends
    // only on the control's own state and not on its ancestors'.
    bool shown(HWND window) const { return (GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE) != 0; }
};

TEST_F(StatusPanelTest, OneModeBoxAtATime) {
    // Mode 0 expects no box at all, since the boxes are numbered 1 to 5.
    for (int mode = 0; mode <= 5; ++mode) {
        panel.showModeBox(mode);
        for (int box = 1; box <= 5; ++box) EXPECT_EQ(shown(panel.modeBox(box)), box == mode) << mode;
    }
    panel.showModeBox(3);
    // Mode 6 is past the last box, so box 3 must stay the one shown.
    panel.showModeBox(6);
    EXPECT_TRUE(shown(panel.modeBox(3))) << "an unknown mode changes nothing";
}

TEST_F(StatusPanelTest, EveryLabelTakesItsText) {
    // Walks every label by casting integers between the two enumerators, which relies on
    // PanelLabel's values running without gaps.
    for (int name = static_cast<int>(PanelLabel::DailyHours); name <= static_cast<int>(PanelLabel::ConditionTimeLeft);
         ++name) {
        const auto label = static_cast<PanelLabel>(name);
        panel.setLabel(label, L"定时 " + std::to_wstring(name));
        EXPECT_EQ(textOf(panel.label(label)), L"定时 " + std::to_wstring(name));
    }
    panel.setCaption(L"任务状态显示，当前显示  [任务一]");
    EXPECT_EQ(textOf(panel.window()), L"任务状态显示，当前显示  [任务一]");
}

TEST_F(StatusPanelTest, LabelsDrawInTheirColour) {
    panel.setLabelColor(PanelLabel::DailyTimeLeft, RGB(255, 0, 0));
    const HDC dc = CreateCompatibleDC(nullptr);
    const HWND label = panel.label(PanelLabel::DailyTimeLeft);
    // Sends the message a static control's parent receives before painting; the handler sets the
    // text colour on the given DC, which is read back below.
    SendMessageW(GetParent(label), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(label));
    EXPECT_EQ(GetTextColor(dc), RGB(255, 0, 0));
    const HWND digits = panel.label(PanelLabel::DailyHours);
    SendMessageW(GetParent(digits), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(digits));
    EXPECT_EQ(GetTextColor(dc), RGB(0x1b, 0x5e, 0x20)) << "big digits are dark green";
    DeleteDC(dc);
}

TEST_F(StatusPanelTest, TheTodayMarkerIsPlacedShownAndHidden) {
    const HWND marker = panel.marker(TodayMarker::TodayOn);
    EXPECT_FALSE(shown(marker));
    panel.placeMarker(TodayMarker::TodayOn, 259, 79);
    EXPECT_TRUE(shown(marker));
    RECT at{};
    GetWindowRect(marker, &at);
    // Converts the screen rectangle into the parent's client coordinates, treating the RECT as two
    // POINTs, so it compares with the 259, 79 given to placeMarker.
    MapWindowPoints(nullptr, GetParent(marker), reinterpret_cast<POINT*>(&at), 2);
    EXPECT_EQ(at.left, 259);
    EXPECT_EQ(at.top, 79);
    panel.hideMarker(TodayMarker::TodayOn);
    EXPECT_FALSE(shown(marker));
    EXPECT_FALSE(shown(panel.marker(TodayMarker::TodayOff)));
}

}  // namespace
}  // namespace kelvaro::win32
