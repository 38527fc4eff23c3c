// The main window's skinned title bar: the system's hit areas where its parts are drawn,
// what pressing each does, and the strip's look.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ui/win32/MainWindow.h"
#include "windows/ui/RecordingCommands.h"

namespace kelvaro::win32 {
namespace {

// A global, because a timer callback with no window receives no user data to carry the step.
std::function<void()> pendingStep;
void CALLBACK runPendingStep(HWND, UINT, UINT_PTR timer, DWORD) {
    // The timer is killed first so the step runs once; the step is moved out and cleared before it
    // runs, so it may queue another.
    KillTimer(nullptr, timer);
    const auto step = std::move(pendingStep);
    pendingStep = nullptr;
    if (step) step();
}
// Runs `step` from the message loop of whatever comes up modally (here: a menu).
void whileOpen(std::function<void()> step) {
    pendingStep = std::move(step);
    // A thread timer with no window is delivered by whichever message loop runs on the thread,
    // including the menu's modal loop, about 50 ms later.
    SetTimer(nullptr, 0, 50, runPendingStep);
}

class TitleBarTest : public testing::Test {
protected:
    TitleBarTest() {
        SetWindowPos(form.window(), nullptr, 100, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        ShowWindow(form.window(), SW_SHOW);
        // The frame is read once after the move; hitAt and press add window coordinates to its
        // top-left corner.
        GetWindowRect(form.window(), &frame);
    }
    // The hit code of a point given in window coordinates.
    LRESULT hitAt(int x, int y) const {
        // WM_NCHITTEST takes screen coordinates, hence the frame offset.
        return SendMessageW(form.window(), WM_NCHITTEST, 0, MAKELPARAM(frame.left + x, frame.top + y));
    }
    void press(LRESULT hit, int x, int y) const {
        const LPARAM at = MAKELPARAM(frame.left + x, frame.top + y);
        // A down and an up at the same point make one press of that part.
        SendMessageW(form.window(), WM_NCLBUTTONDOWN, hit, at);
        SendMessageW(form.window(), WM_NCLBUTTONUP, hit, at);
    }

    RecordingCommands handlers;
    MainWindow form;
    void SetUp() override { form.connectCommands(handlers); }
    RECT frame{};
};

TEST_F(TitleBarTest, TheStripSitsAboveTheUnchangedClientWithTheSystemsHitAreas) {
    EXPECT_EQ(frame.right - frame.left, 611);
    // The height is the client's 338 plus the strip's TitleBar::kHeight.
    EXPECT_EQ(frame.bottom - frame.top, 338 + TitleBar::kHeight);
    POINT client{0, 0};
    ClientToScreen(form.window(), &client);
    EXPECT_EQ(client.x - frame.left, 0);
    EXPECT_EQ(client.y - frame.top, TitleBar::kHeight);
    struct Case {
        const char* name;
        int x, y;
        LRESULT hit;
    };
    // The point at 583, between minimise at 570 and close at 596, must be caption so the window
    // can be dragged there.
    const Case cases[] = {
        {"control box", 15, 13, HTSYSMENU},  {"caption", 300, 13, HTCAPTION},
        {"strip's edge", 1, 1, HTCAPTION},   {"minimise", 570, 13, HTMINBUTTON},
        {"close", 596, 13, HTCLOSE},         {"between the buttons", 583, 13, HTCAPTION},
        {"client", 300, 40, HTCLIENT},
    };
    for (const Case& c : cases) EXPECT_EQ(hitAt(c.x, c.y), c.hit) << c.name;
    // Screen readers name the window by its text.
    wchar_t text[64] = {};
    GetWindowTextW(form.window(), text, 64);
    EXPECT_STREQ(text, L"Kelvaro Ver 2.0");
    EXPECT_NE(GetWindowLongPtrW(form.window(), GWL_STYLE) & WS_SYSMENU, 0);  // Alt+Space
}

TEST_F(TitleBarTest, CloseAsksTheCloseQueryAndMinimiseMinimises) {
    press(HTCLOSE, 596, 13);
    EXPECT_EQ(handlers.closeQueries, 1);
    EXPECT_TRUE(IsWindow(form.window()));
    press(HTMINBUTTON, 570, 13);
    EXPECT_TRUE(IsIconic(form.window()));
    // A press that ends elsewhere does nothing.
    ShowWindow(form.window(), SW_RESTORE);
    // Pressed on close but released over the caption, so no close query follows.
    SendMessageW(form.window(), WM_NCLBUTTONDOWN, HTCLOSE, MAKELPARAM(frame.left + 596, frame.top + 13));
    SendMessageW(form.window(), WM_NCLBUTTONUP, HTCAPTION, MAKELPARAM(frame.left + 300, frame.top + 13));
    EXPECT_EQ(handlers.closeQueries, 1);
}

TEST_F(TitleBarTest, TheControlBoxOpensTheTitleBarMenuBelowItsLeftEnd) {
    struct Seen {
        RECT menu{};
        std::vector<std::wstring> items;
    } seen;
    whileOpen([&] {
        // "#32768" is the system's menu window class; the step returns if no menu is up yet.
        const HWND menu = FindWindowW(L"#32768", nullptr);
        if (menu == nullptr) return;
        GetWindowRect(menu, &seen.menu);
        const auto handle = reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0));
        for (int i = 0; i < GetMenuItemCount(handle); ++i) {
            wchar_t text[64] = {};
            GetMenuStringW(handle, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
            seen.items.push_back(text);
        }
        // Down to "关于..." and choose it.
        for (int i = 0; i < 3; ++i) PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
    });
    // The press opens the menu, whose modal loop runs the step; choosing an item ends the menu so
    // the press returns.
    press(HTSYSMENU, 15, 13);
    EXPECT_EQ(seen.menu.left, frame.left);
    // The menu opens at the frame's left edge, just below the strip.
    EXPECT_EQ(seen.menu.top, frame.top + TitleBar::kHeight);
    EXPECT_EQ(seen.items, (std::vector<std::wstring>{L"最小化到托盘图标", L"退出终止本程序",
                                                     L"关于...", L"", L"关机", L"重启", L"注销"}));
    EXPECT_EQ(handlers.commands, std::vector<Command>{Command::ShowAbout});
}

TEST_F(TitleBarTest, TheStripIsGreenWithTheCaptionInWhite) {
    const HDC screen = GetWindowDC(form.window());
    // RDW_FRAME repaints the non-client strip, and PrintWindow then copies the whole window, strip
    // included, into the bitmap.
    RedrawWindow(form.window(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    const HDC copy = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, 611, TitleBar::kHeight);
    const HGDIOBJ old = SelectObject(copy, bitmap);
    PrintWindow(form.window(), copy, 0);
    int white = 0, green = 0;
    // Samples columns 30 to 549 and rows 2 to kHeight - 3, away from the strip's ends and edges.
    for (int x = 30; x < 550; ++x) {
        for (int y = 2; y < TitleBar::kHeight - 2; ++y) {
            const COLORREF c = GetPixel(copy, x, y);
            if (c == RGB(255, 255, 255)) ++white;
            // A pixel counts as green when its green part exceeds both red and blue by more than
            // 40.
            if (GetGValue(c) > GetRValue(c) + 40 && GetGValue(c) > GetBValue(c) + 40) ++green;
        }
    }
    SelectObject(copy, old);
    DeleteObject(bitmap);
    DeleteDC(copy);
    ReleaseDC(form.window(), screen);
    // More green pixels than ten full rows of the 520 sampled columns.
    EXPECT_GT(green, 520 * 10);
    EXPECT_GT(white, 20);  // the caption's letters
}

}  // namespace
}  // namespace kelvaro::win32
