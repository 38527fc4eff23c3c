/*
 * Drives a real MainWindow through Win32 messages, with a RecordingCommands set connected as its
 * handlers, and checks which commands reach them from button clicks, radio and check-box changes,
 * the system menu, a posted message and a close request. Other tests write status lines, labels
 * and enable states and read them back from the controls. One checks that a long status line is
 * cut with an ellipsis while its tool tip keeps the whole text. The last checks scaling at 144 DPI
 * and the return to 96.
 */
#include "ui/win32/MainWindow.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/windows/WideText.h"
#include "windows/ui/DpiSteps.h"
#include "windows/ui/RecordingCommands.h"

namespace kelvaro::win32 {
namespace {

std::wstring textOf(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

// Pumps the queue so that messages posted to the window reach its procedure before the test looks
// at the handlers.
void deliverPostedMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

class MainWindowTest : public testing::Test {
protected:
    // Declared before form, so it is built first and destroyed last, outliving the window that
    // calls it.
    RecordingCommands handlers;
    MainWindow form;
    void SetUp() override { form.connectCommands(handlers); }
    // The message is sent, not posted, so any handler has run by the time click returns.
    void click(Command command) { SendMessageW(form.control(command), BM_CLICK, 0, 0); }
};

TEST_F(MainWindowTest, TheClassIsTheInstanceKeyAndTheClientHasItsSize) {
    // The window is found by its class name alone, so the class is what marks the running copy.
    EXPECT_EQ(FindWindowW(L"Kelvaro Ver 2.0 I love Selvina", nullptr), form.window());
    EXPECT_EQ(textOf(form.window()), L"Kelvaro Ver 2.0");
    RECT client{};
    GetClientRect(form.window(), &client);
    EXPECT_EQ(client.right, 611);
    EXPECT_EQ(client.bottom, 338);
    EXPECT_EQ(textOf(form.control(Command::OpenAdvancedSettings)), L"进入高级设置...");
}

TEST_F(MainWindowTest, EachButtonRunsItsHandlerAndADisabledOneNothing) {
    ShowWindow(form.window(), SW_SHOW);
    const Command buttons[] = {Command::StartTask1, Command::SetUpTask2,
                                   Command::OpenAdvancedSettings};
    for (const Command button : buttons) click(button);
    // While the button is disabled the click must record nothing, so StopTask1 appears only once,
    // after it is enabled.
    click(Command::StopTask1);  // disabled at start
    form.setStopEnabled(1, true);
    click(Command::StopTask1);
    EXPECT_EQ(handlers.commands,
              (std::vector<Command>{Command::StartTask1,
                                        Command::SetUpTask2,
                                        Command::OpenAdvancedSettings,
                                        Command::StopTask1}));
}

TEST_F(MainWindowTest, TheTaskSwitchRunsItsHandlerOnAChangeOnlyAndNotFromCode) {
    ShowWindow(form.window(), SW_SHOW);
    EXPECT_TRUE(form.isTask1RadioChecked());
    // Task 1 is already checked, so this click and the second ShowTask2 click are not changes and
    // record nothing. checkTaskRadio from code records nothing either.
    click(Command::ShowTask1);
    click(Command::ShowTask2);
    click(Command::ShowTask2);
    EXPECT_FALSE(form.isTask1RadioChecked());
    form.checkTaskRadio(1);
    EXPECT_TRUE(form.isTask1RadioChecked());
    EXPECT_EQ(handlers.commands, std::vector<Command>{Command::ShowTask2});
}

TEST_F(MainWindowTest, OptionBoxesTickThenRunTheirHandlerAndFromCodeOnlyOnAChange) {
    ShowWindow(form.window(), SW_SHOW);
    click(Command::SoundBoxToggled);
    EXPECT_TRUE(form.isOptionBoxChecked(OptionBox::SoundCheckBox));
    // Sound is already ticked, so this call records nothing. Ticking Tips from code is a change,
    // so it records TipsBoxToggled.
    form.setOptionBox(OptionBox::SoundCheckBox, true);
    form.setOptionBox(OptionBox::TipsCheckBox, true);
    EXPECT_TRUE(form.isOptionBoxChecked(OptionBox::TipsCheckBox));
    EXPECT_EQ(handlers.commands, (std::vector<Command>{Command::SoundBoxToggled,
                                                           Command::TipsBoxToggled}));
}

TEST_F(MainWindowTest, StatusLinesStartAndStopFollowTheCore) {
    form.setStatusLine(2, "任务二：每天 22:00:00 关机");
    EXPECT_EQ(textOf(form.control(Command::StatusLine2Clicked)), L"任务二：每天 22:00:00 关机");
    form.setStartEnabled(1, false);
    form.setStopEnabled(1, true);
    EXPECT_FALSE(IsWindowEnabled(form.control(Command::StartTask1)));
    EXPECT_TRUE(IsWindowEnabled(form.control(Command::StopTask1)));
    form.setLabel(PanelLabel::DailyHours, "07");
    EXPECT_EQ(textOf(form.statusPanel().label(PanelLabel::DailyHours)), L"07");
}

// The tool tip the window holds for one of its controls, empty for none.
std::wstring toolTipOf(HWND owner, HWND control) {
    struct Search {
        HWND owner;
        HWND control;
        std::wstring text;
    } search{owner, control, L""};
    EnumThreadWindows(GetCurrentThreadId(), [](HWND window, LPARAM found) {
        auto& search = *reinterpret_cast<Search*>(found);
        wchar_t kind[64] = {};
        GetClassNameW(window, kind, 64);
        // Only tool-tip windows owned by the given window are asked, and the tool is looked up by
        // the control's handle.
        if (std::wstring(kind) != TOOLTIPS_CLASSW || GetWindow(window, GW_OWNER) != search.owner)
            return TRUE;
        wchar_t text[1024] = {};
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = search.owner;
        tool.uId = reinterpret_cast<UINT_PTR>(search.control);
        tool.lpszText = text;
        SendMessageW(window, TTM_GETTEXTW, 1024, reinterpret_cast<LPARAM>(&tool));
        // Every window that has a non-empty text for the tool overwrites search.text, so the last
        // one found wins.
        if (text[0] != L'\0') search.text = text;
        return TRUE;
    }, reinterpret_cast<LPARAM>(&search));
    return search.text;
}

// The longest status lines of a condition task, the program's name in the widest letter,
// fit the line in its own font; the tool tip holds the whole line before the hint.
TEST_F(MainWindowTest, ALongConditionStatusLineFitsAndGoesWholeIntoTheToolTip) {
    const HWND line = form.control(Command::StatusLine1Clicked);
    EXPECT_EQ(toolTipOf(form.window(), line), L"单击后切换任务显示");
    // Each line is too wide for the control: the first because of 200 W characters, the other two
    // because of long Chinese texts.
    const std::wstring lines[] = {
        L" 状态：已启动，" + std::wstring(200, L'W') + L" 结束 999 分钟后运行",
        L" 状态：已暂停，网络空闲（低于 1000000 KB/s）999 分钟后睡眠",
        L" 状态：已启动，渲染渲染渲染渲染渲染渲染渲染渲染.exe 结束后关机",
    };
    for (const std::wstring& whole : lines) {
        form.setStatusLine(1, toUtf8(whole));
        const std::wstring shown = textOf(line);
        RECT client{};
        GetClientRect(line, &client);
        const HDC dc = GetDC(line);
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(line, WM_GETFONT, 0, 0)));
        SIZE size{};
        GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
        ReleaseDC(line, dc);
        EXPECT_LE(size.cx, client.right) << toUtf8(shown);
        EXPECT_NE(shown.find(L"…"), std::wstring::npos);
        // The ellipsis goes in the middle: the first 8 and the last 2 characters survive. The tool
        // tip holds the whole line without its leading space, then CRLF and the hint.
        EXPECT_EQ(shown.substr(0, 8), whole.substr(0, 8));
        EXPECT_EQ(shown.substr(shown.size() - 2), whole.substr(whole.size() - 2));
        EXPECT_EQ(toolTipOf(form.window(), line), whole.substr(1) + L"\r\n单击后切换任务显示");
    }
    // A line that fits is shown unchanged, and its tool tip holds the hint alone.
    form.setStatusLine(1, " 状态：已启动，无人使用 20 分钟后关机");
    EXPECT_EQ(textOf(line), L" 状态：已启动，无人使用 20 分钟后关机");
    EXPECT_EQ(toolTipOf(form.window(), line), L"单击后切换任务显示");
}

TEST_F(MainWindowTest, ASecondStartsMessageAndTheWindowMenuReachTheHandlers) {
    // Posted, so it reaches the window only once deliverPostedMessages pumps the queue. The
    // WM_SYSCOMMAND below is sent and handled at once.
    PostMessageW(form.window(), 7558, 0, 0);
    deliverPostedMessages();
    // Each system-menu item has 100 plus the command's value as its identifier.
    SendMessageW(form.window(), WM_SYSCOMMAND, 100 + static_cast<int>(Command::PowerOffNow), 0);
    EXPECT_EQ(handlers.commands,
              (std::vector<Command>{Command::AnotherCopyStarted, Command::PowerOffNow}));
    const HMENU menu = GetSystemMenu(form.window(), FALSE);
    wchar_t caption[64] = {};
    GetMenuStringW(menu, 100 + static_cast<int>(Command::Quit), caption, 64, MF_BYCOMMAND);
    EXPECT_EQ(std::wstring(caption), L"退出终止本程序");
}

TEST_F(MainWindowTest, ACloseRequestPassesTheCloseQuery) {
    // With closeAllowed not yet set, the close query refuses: the window stays and no close is
    // counted.
    SendMessageW(form.window(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(form.window())) << "refused: the window stays";
    EXPECT_EQ(handlers.closes, 0);
    handlers.closeAllowed = true;
    form.closeMainWindow();
    EXPECT_FALSE(IsWindow(form.window()));
    EXPECT_EQ(handlers.closes, 1);
    EXPECT_TRUE(form.hasClosed());
    MSG quit;
    // A completed close posts WM_QUIT, which is taken from the queue here to show that the message
    // loop would end.
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the loop ends";
}

TEST_F(MainWindowTest, TheFirstShowTakesTheStoredState) {
    struct Case {
        int state;
        bool minimised;
    };
    for (const Case c : {Case{1, true}, Case{2, false}, Case{0, false}}) {
        SCOPED_TRACE(c.state);
        // Hiding, restoring and hiding again makes each case start from a hidden, restored window,
        // whatever the last case left.
        ShowWindow(form.window(), SW_HIDE);
        ShowWindow(form.window(), SW_RESTORE);
        ShowWindow(form.window(), SW_HIDE);
        // Stored state 1 shows the window minimised. States 2 and 0 show it normally, and neither
        // maximises it.
        form.showFirst(c.state);
        EXPECT_TRUE(IsWindowVisible(form.window()));
        EXPECT_EQ(IsIconic(form.window()) != 0, c.minimised);
        EXPECT_FALSE(IsZoomed(form.window()));
    }
}

TEST_F(MainWindowTest, AtAnotherDpiTheControlsPanelAndTitleBarScaleAndComeBackAt96) {
    StatusPanel& panel = form.statusPanel();
    // The marker is placed at 96 DPI before scaling, so it is among the controls that must scale
    // and come back.
    form.placeMarker(TodayMarker::TodayOn, 259, 50);
    const HWND marker = panel.marker(TodayMarker::TodayOn);
    expectScalesAndComesBack(form.window(),
                             {form.control(Command::ShowTask1),
                              form.control(Command::StopTask2),
                              form.control(Command::OpenAdvancedSettings), panel.window(),
                              panel.modeBox(2), panel.label(PanelLabel::WeeklyNextTime), marker});
    changeDpi(form.window(), 144);
    // At 144 DPI the title bar is 39 high and the close button is 33 wide by 30 high.
    EXPECT_EQ(form.titleBar().place(TitleBar::Part::None).bottom, 39);
    const RECT close = form.titleBar().place(TitleBar::Part::Close);
    EXPECT_EQ(close.bottom - close.top, 30);
    EXPECT_EQ(close.right - close.left, 33);
    // 123 × 1.5 = 184.5 gives a left of 185, and 20 × 1.5 gives a top of 30. The right field from
    // placeOf holds the width, 24.
    form.placeMarker(TodayMarker::TodayOn, 123, 20);  // the core's places stay at 96 DPI
    const RECT at = placeOf(marker);
    EXPECT_EQ(at.left, 185);
    EXPECT_EQ(at.top, 30);
    EXPECT_EQ(at.right, 24);
    changeDpi(form.window(), 96);
    // Back at 96 the title bar returns to kHeight and the client returns to 611 × 338.
    EXPECT_EQ(form.titleBar().place(TitleBar::Part::None).bottom, TitleBar::kHeight);
    EXPECT_EQ(clientOf(form.window()).right, 611);
    EXPECT_EQ(clientOf(form.window()).bottom, 338);
}

}  // namespace
}  // namespace kelvaro::win32
