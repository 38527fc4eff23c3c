// The about box on Windows: its picture and texts, what closes it and what does not, and
// the fixed addresses behind its links.
#include "ui/win32/AboutDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "windows/ui/DpiSteps.h"

namespace kelvaro::win32 {
namespace {

// Holds the one step waiting for the next timer tick; whileOpen overwrites it, so only one step
// can wait at a time.
std::function<void()> pendingStep;
void CALLBACK runPendingStep(HWND, UINT, UINT_PTR timer, DWORD) {
    // A timer without a window keeps firing until it is killed; killing it first makes each step
    // run once.
    KillTimer(nullptr, timer);
    // The step is moved out and cleared before it runs, so it could schedule a new step without
    // destroying itself mid-call.
    const auto step = std::move(pendingStep);
    pendingStep = nullptr;
    if (step) step();
}
// Runs `step` from the box's own message loop, once it is up.
void whileOpen(std::function<void()> step) {
    pendingStep = std::move(step);
    // A thread timer's WM_TIMER is dispatched by whatever loop runs on this thread, so the step
    // runs inside showModal's loop about 10 ms after it starts.
    SetTimer(nullptr, 0, 10, runPendingStep);
}

std::wstring textOf(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

std::vector<std::wstring> opened;
void recordOpened(HWND, const std::wstring& address) {
    opened.push_back(address);
}

// A mouse click as the window under the point gets it.
void clickAt(HWND window, POINT client) {
    // Sent straight to the given window with client coordinates, so no hit testing picks the
    // target; the WM_NCHITTEST check further down covers what a real click would reach.
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
    SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
}

class AboutDialogTest : public testing::Test {
protected:
    AboutDialogTest() {
        opened.clear();
        // Link clicks are recorded instead of opened; the destructor puts the previous opener
        // back.
        previous_ = replaceLinkOpener(recordOpened);
        ShowWindow(mainWindow, SW_SHOWNOACTIVATE);
    }
    ~AboutDialogTest() override {
        replaceLinkOpener(previous_);
        DestroyWindow(mainWindow);
    }

    std::string version = "200706199586";
    HWND mainWindow = CreateWindowExW(0, L"STATIC", L"主窗口", WS_OVERLAPPEDWINDOW, 200, 150, 611,
                                      338, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    // Declared after mainWindow so the box is built with its owner already created.
    AboutDialog box{version, mainWindow};

private:
    LinkOpener previous_ = nullptr;
};

TEST_F(AboutDialogTest, NoBorderPictureSizeVersionOnEveryShowAndCentredOnTheMainWindow) {
    // Neither caption nor sizing border, so the client area is the whole window.
    EXPECT_EQ(GetWindowLongPtrW(box.window(), GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME), 0);
    RECT client{};
    GetClientRect(box.window(), &client);
    EXPECT_EQ(client.right, 491);
    EXPECT_EQ(client.bottom, 271);
    EXPECT_EQ(textOf(box.control(kVersionCaption)), L"版本号：");
    // Two rounds show that the version text and the centring hold on every show, not just the
    // first.
    for (int show = 0; show < 2; ++show) {
        std::wstring shownVersion;
        RECT owner{}, shown{};
        bool ownerDisabled = false;
        whileOpen([&] {
            shownVersion = textOf(box.control(kVersionLabel));
            GetWindowRect(box.window(), &shown);
            ownerDisabled = !IsWindowEnabled(mainWindow);
            // Posted rather than sent, so Escape reaches the box through its own modal loop, as a
            // key press would.
            PostMessageW(box.window(), WM_KEYDOWN, VK_ESCAPE, 0);  // Escape closes it
        });
        box.showModal();
        GetWindowRect(mainWindow, &owner);
        EXPECT_EQ(shownVersion, L"200706199586");
        EXPECT_TRUE(ownerDisabled);
        EXPECT_FALSE(IsWindowVisible(box.window()));
        // Centres are compared as sums of left and right edges, so an odd size difference, which
        // rounds by half a pixel, still passes within 1.
        EXPECT_LE(std::abs((shown.left + shown.right) - (owner.left + owner.right)), 1);
        EXPECT_LE(std::abs((shown.top + shown.bottom) - (owner.top + owner.bottom)), 1);
    }
}

TEST_F(AboutDialogTest, APictureClickClosesALabelClickDoesNothingALinkOpensItsAddress) {
    struct Case {
        const char* name;
        std::function<void()> click;
        bool closes;
        std::vector<std::wstring> opened;
    };
    // Each case opens the box, clicks, and records whether the box is still visible; only the
    // picture click should end showModal by itself.
    const Case cases[] = {
        {"picture", [&] { clickAt(box.window(), {300, 60}); }, true, {}},
        {"version caption", [&] { clickAt(box.control(kVersionCaption), {5, 5}); }, false, {}},
        {"version", [&] { clickAt(box.control(kVersionLabel), {5, 5}); }, false, {}},
        {"web link", [&] { clickAt(box.webLink().window(), {5, 5}); }, false,
         {L"https://kelvaro.example/"}},
        {"mail link", [&] { clickAt(box.mailLink().window(), {5, 5}); }, false,
         {L"mailto:author@kelvaro.example"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        bool stillOpen = false;
        whileOpen([&] {
            c.click();
            stillOpen = IsWindowVisible(box.window()) != 0;
            // A box that stayed open is closed with Escape, so showModal always returns and the
            // next case can run.
            if (stillOpen) PostMessageW(box.window(), WM_KEYDOWN, VK_ESCAPE, 0);
        });
        box.showModal();
        EXPECT_EQ(stillOpen, !c.closes);
        EXPECT_EQ(opened, c.opened);
    }
    EXPECT_EQ(textOf(box.mailLink().window()), L"author@kelvaro.example");
    // A real click goes to the window under the mouse: the labels take theirs, so it never
    // reaches the picture behind them.
    for (const HWND label : {box.control(kVersionCaption), box.control(kVersionLabel)}) {
        RECT at{};
        GetWindowRect(label, &at);
        // HTCLIENT means the label claims the point for itself; a label that answered
        // HTTRANSPARENT would let the click fall through to the picture.
        EXPECT_EQ(SendMessageW(label, WM_NCHITTEST, 0, MAKELPARAM(at.left + 2, at.top + 2)),
                  HTCLIENT);
    }
}

TEST_F(AboutDialogTest, TheLinksAreReachedByTheKeyboard) {
    whileOpen([&] {
        for (const LinkLabel* link : {&box.webLink(), &box.mailLink()}) {
            EXPECT_NE(GetWindowLongPtrW(link->window(), GWL_STYLE) & WS_TABSTOP, 0);
            SetFocus(link->window());
            // Space on a focused link must open it as a click does; both addresses must then be
            // recorded, in the order pressed.
            SendMessageW(link->window(), WM_KEYDOWN, VK_SPACE, 0);
            SendMessageW(link->window(), WM_KEYUP, VK_SPACE, 0);
        }
        PostMessageW(box.window(), WM_KEYDOWN, VK_ESCAPE, 0);
    });
    box.showModal();
    EXPECT_EQ(opened, (std::vector<std::wstring>{L"https://kelvaro.example/",
                                                 L"mailto:author@kelvaro.example"}));
}

TEST_F(AboutDialogTest, AtAnotherDpiTheLabelsAndTheBoxScaleAndComeBackAt96) {
    const HWND mail = box.control(kMailLabel);
    // The label's top at 96 DPI, the base for the 1.5 factor at 144.
    const LONG mailTop96 = placeOf(mail).top;
    expectScalesAndComesBack(box.window(), {box.control(kVersionCaption), box.control(kWebLabel)});
    changeDpi(box.window(), 144);
    // 144 / 96 = 1.5, so for example a top of 40 must land within one pixel of 60.
    EXPECT_NEAR(placeOf(mail).top, mailTop96 * 1.5, 1);
    EXPECT_GE(placeOf(mail).right, 145);  // never narrower than its 97 pixels at 96 DPI
    // Returned to 96 so the box is left at its base scale for the fixture's teardown.
    changeDpi(box.window(), 96);
}

}  // namespace
}  // namespace kelvaro::win32
