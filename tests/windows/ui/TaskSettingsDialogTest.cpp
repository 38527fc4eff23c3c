/*
 * Drives TaskSettingsDialog through its real controls while its own modal loop runs, on top of
 * RecordingFileSystem, ConfigFile, FakeClock and RecordingEngine. openForTask returns only once
 * the dialog closes, so whileOpen runs each test's checks as a posted step inside that loop and
 * queues a second step that cancels if the dialog is still open; what was saved is then read from
 * the config after it returns. files.log records what reached the file system and engine, such as
 * "switch 1", which lets tests tell opening from writing. The tests cover the stored values shown
 * on open, Apply and OK writing, the three ways of closing without a write, the condition kinds,
 * minute bounds, Enter and Tab, the link, the memo limit and DPI.
 */
#include "ui/win32/TaskSettingsDialog.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/config/Scramble.h"
#include "core/settings/DialogKeys.h"
#include "platform/windows/WideText.h"
#include "fakes/FakeClock.h"
#include "ui/win32/MessageBoxWindow.h"
#include "unit/settings/tasksettings/RecordingFiles.h"
#include "windows/ui/DpiSteps.h"
#include "windows/ui/ModalSteps.h"

namespace kelvaro::win32 {
namespace {

const std::string kPath = "C:\\kelvaro\\ShutDown.Dat";

class TaskSettingsDialogTest : public testing::Test {
protected:
    TaskSettingsDialogTest() {
        // Fixes the fake clock so any time the dialog reads is the same on every run.
        clock.set(2026, 12, 13, 9, 30, 0, 250);
        // The main window is shown so the dialog has a visible owner to centre on and to disable
        // while modal.
        ShowWindow(mainWindow, SW_SHOW);
    }
    ~TaskSettingsDialogTest() override {
        // The dialog is destroyed before the window that owns it.
        dialog.reset();
        DestroyWindow(mainWindow);
    }

    // Opens the dialog for `task` and runs `step` inside its modal loop. Whatever the step
    // posts (keys) comes first; then the dialog is cancelled if it is still open.
    void whileOpen(int task, const std::function<void()>& step) {
        // Queued before openForTask, so it can only run once the dialog's modal loop dispatches
        // messages; `inside.ran` then proves the checks really happened.
        PostedStep inside([&] {
            step();
            // Queued from within the first step, so it comes after anything the step posted;
            // clicking kNoButton1 cancels, which ends the loop and lets openForTask return.
            afterwards_ = std::make_unique<PostedStep>([&] {
                if (IsWindowVisible(dialog->window())) click(tsid::kNoButton1);
            });
        });
        dialog->openForTask(task);
        // Dropped after the dialog returns, whether or not the cancel step ever ran.
        afterwards_.reset();
        EXPECT_TRUE(inside.ran);
    }
    HWND control(int id) const { return dialog->control(id); }
    // BM_CLICK is sent, not posted, so the dialog's handler has run before click returns.
    void click(int id) const { SendMessageW(control(id), BM_CLICK, 0, 0); }
    bool checked(int id) const { return SendMessageW(control(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    void setTime(int id, WORD hour, WORD minute, WORD second) const {
        SYSTEMTIME time{};
        // Reads the control's current value first, so only the time fields change and the date
        // stays valid.
        SendMessageW(control(id), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time));
        time.wHour = hour;
        time.wMinute = minute;
        time.wSecond = second;
        SendMessageW(control(id), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&time));
    }
    // As the keyboard types: focus, everything selected, then each character.
    void type(int id, const std::wstring& text) const {
        SetFocus(control(id));
        SendMessageW(control(id), EM_SETSEL, 0, -1);
        // With all text selected, a backspace clears it; otherwise the first typed character
        // replaces the selection.
        if (text.empty()) SendMessageW(control(id), WM_CHAR, VK_BACK, 0);
        for (wchar_t c : text) SendMessageW(control(id), WM_CHAR, c, 0);
    }
    // A key as the dialog's own loop handles it, delivered at once.
    void press(WPARAM key) const {
        // Posts the key and then feeds keyboard messages through IsDialogMessageW, as a dialog
        // loop does, so Tab and Enter take their dialog meaning; anything it does not take is
        // dispatched normally.
        PostMessageW(GetFocus(), WM_KEYDOWN, key, 0);
        MSG message;
        while (PeekMessageW(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
            if (!IsDialogMessageW(dialog->window(), &message)) DispatchMessageW(&message);
        }
    }
    std::string value(const std::string& key, const std::string& section = "Task1") const {
        // The "<absent>" default tells a missing key apart from an empty value.
        return config.readString(section, key, "<absent>");
    }

    RecordingFileSystem files;
    ConfigFile config{files, kPath};
    FakeClock clock;
    ProgramState state;
    RecordingEngine engine{files.log};
    HWND mainWindow = CreateWindowExW(0, L"STATIC", L"Kelvaro Ver 2.0", WS_OVERLAPPEDWINDOW, 100,
                                      100, 611, 338, nullptr, nullptr, GetModuleHandleW(nullptr),
                                      nullptr);
    std::unique_ptr<PostedStep> afterwards_;
    std::unique_ptr<TaskSettingsDialog> dialog =
        std::make_unique<TaskSettingsDialog>(config, clock, state, engine, mainWindow);
};

TEST_F(TaskSettingsDialogTest, OpensModallyOnTheStoredValuesCentredOnTheMainWindow) {
    // MSGText is stored scrambled; the memo must show it unscrambled, with its CRLF line break
    // kept.
    files.setFile(kPath, "[Task2]\nTaskSetMode=2\nTaskMode=3\nTaskMode3Time=250\nRunOption=6\n"
                         "ShutOption=2\nMSGOption=2\nMSGText=" + ScrambleText("一\r\n二") +
                             "\nTimeBeforeTip=7\n");
    whileOpen(2, [&] {
        const HWND window = dialog->window();
        EXPECT_EQ(windowText(window), L"任务二设置");
        EXPECT_EQ(GetWindow(window, GW_OWNER), mainWindow);
        EXPECT_FALSE(IsWindowEnabled(mainWindow)) << "modal";
        RECT client{}, frame{}, owner{};
        GetClientRect(window, &client);
        EXPECT_EQ(client.right, 437);
        EXPECT_EQ(client.bottom, 213);
        GetWindowRect(window, &frame);
        GetWindowRect(mainWindow, &owner);
        // Centring is checked by comparing left + right of the two frames, with 2 pixels allowed
        // for rounding; for an owner at 100..711 the dialog's edges must also sum to about 811.
        EXPECT_NEAR(frame.left + frame.right, owner.left + owner.right, 2);
        EXPECT_NEAR(frame.top + frame.bottom, owner.top + owner.bottom, 2);
        // TaskSetMode=2 opens on page 2: that page's button is replaced by its kPageDown twin, and
        // the controls of page 1 are hidden.
        EXPECT_FALSE(hasVisibleStyle(control(tsid::kPageButton + 2)));
        EXPECT_TRUE(hasVisibleStyle(control(tsid::kPageDown + 2)));
        EXPECT_TRUE(hasVisibleStyle(control(tsid::kPageButton + 1)));
        EXPECT_TRUE(hasVisibleStyle(control(tsid::kActionRadio + 6)));
        EXPECT_FALSE(hasVisibleStyle(control(tsid::kModeRadio + 1))) << "another page";
        EXPECT_TRUE(checked(tsid::kModeRadio + 3));
        EXPECT_EQ(windowText(control(tsid::kYStimeEdit)), L"250");
        EXPECT_TRUE(checked(tsid::kActionRadio + 6));
        EXPECT_TRUE(checked(tsid::kCloseRadio + 2));
        EXPECT_TRUE(checked(tsid::kMessageRadio + 2));
        EXPECT_EQ(windowText(control(tsid::kOwnMSGMemo)), L"一\r\n二");
        EXPECT_EQ(windowText(control(tsid::kTipTimeEdit)), L"7");
        EXPECT_EQ(windowText(control(tsid::kLabel10)), L"系统将在7分钟后提示，请保存好您的工作数据。");
        EXPECT_TRUE(IsWindowEnabled(control(tsid::kApplyButton1)));
    });
    EXPECT_TRUE(IsWindowEnabled(mainWindow));
    EXPECT_FALSE(IsWindowVisible(dialog->window()));
    EXPECT_EQ(state.taskIdentifier, TaskId::Task2);
    // Only the task switch appears in the log, so showing the stored values wrote nothing.
    EXPECT_EQ(files.log, std::vector<std::string>{"switch 2"}) << "opening writes nothing";
}

TEST_F(TaskSettingsDialogTest, EditsAppliedThroughTheControlsReachTheFile) {
    whileOpen(1, [&] {
        // The second mode shows the day boxes and hides the time edit of the first mode.
        click(tsid::kModeRadio + 2);
        EXPECT_TRUE(hasVisibleStyle(control(tsid::kDayBox)));
        EXPECT_FALSE(hasVisibleStyle(control(tsid::kMTTimeEdit)));
        setTime(tsid::kDayTime, 6, 45, 0);
        click(tsid::kSuiButton15);
        click(tsid::kDayBox + 2);
        click(tsid::kPageButton + 2);
        click(tsid::kActionRadio + 6);
        click(tsid::kCloseRadio + 2);
        click(tsid::kPageButton + 3);
        type(tsid::kOwnMSGMemo, L"ab");
        // Typing in the memo selects the own-message radio by itself.
        EXPECT_TRUE(checked(tsid::kMessageRadio + 2)) << "typing chooses the own message";
        click(tsid::kApplyButton1);
        // Apply disables itself until the next change.
        EXPECT_FALSE(IsWindowEnabled(control(tsid::kApplyButton1)));
        EXPECT_TRUE(IsWindowVisible(dialog->window())) << "Apply keeps the dialog open";
    });
    // TaskSetMode holds the page shown at Apply, here page 3, the last page button clicked.
    EXPECT_EQ(value("TaskSetMode"), "3");
    EXPECT_EQ(value("TaskMode"), "2");
    EXPECT_EQ(value("TaskMode2Tue"), "1");
    EXPECT_EQ(value("TaskMode2Sun"), "0");
    EXPECT_EQ(value("TaskMode2SatTime"), "06:45:00");
    EXPECT_EQ(value("RunOption"), "6");
    EXPECT_EQ(value("ShutOption"), "2");
    EXPECT_EQ(value("MSGOption"), "2");
    EXPECT_EQ(UnscrambleText(value("MSGText")), "ab");
    EXPECT_EQ(value("TimeBeforeTip"), "5");
    // Only the keys of the chosen mode are written; the first mode's time stays absent.
    EXPECT_EQ(value("TaskMode1Time"), "<absent>");
}

// The condition frame: the program's line only for a program's end, the threshold with its
// unit only for the quiet kinds; what is typed reaches the file.
TEST_F(TaskSettingsDialogTest, TheConditionFrameShowsTheFieldsOfTheChosenKind) {
    // CB_SETCURSEL does not notify the parent, so the CBN_SELCHANGE a user's choice would cause is
    // sent by hand.
    const auto choose = [&](int index) {
        SendMessageW(control(tsid::kConditionKind), CB_SETCURSEL, index, 0);
        SendMessageW(dialog->window(), WM_COMMAND, MAKEWPARAM(tsid::kConditionKind, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(control(tsid::kConditionKind)));
    };
    whileOpen(1, [&] {
        click(tsid::kModeRadio + 5);
        EXPECT_TRUE(hasVisibleStyle(control(tsid::kConditionKind)));
        EXPECT_FALSE(hasVisibleStyle(control(tsid::kMTTimeEdit)));
        EXPECT_FALSE(hasVisibleStyle(control(tsid::kConditionProgram)));
        EXPECT_FALSE(hasVisibleStyle(control(tsid::kConditionThreshold)));
        // Index 3 is one of the kinds with a threshold; it shows the field with the unit "%" and a
        // starting value of 10.
        choose(3);
        EXPECT_TRUE(hasVisibleStyle(control(tsid::kConditionThreshold)));
        EXPECT_EQ(windowText(control(tsid::kConditionUnit)), L"%");
        EXPECT_EQ(windowText(control(tsid::kConditionThreshold)), L"10");
        choose(1);
        EXPECT_TRUE(hasVisibleStyle(control(tsid::kConditionProgram)));
        EXPECT_FALSE(hasVisibleStyle(control(tsid::kConditionThreshold)));
        EXPECT_EQ(windowText(control(tsid::kConditionMinutesLabel)), L"结束");
        type(tsid::kConditionProgram, L"setup.exe");
        type(tsid::kConditionMinutes, L"0");
        click(tsid::kApplyButton1);
        EXPECT_FALSE(IsWindowEnabled(control(tsid::kApplyButton1)));
    });
    EXPECT_EQ(value("TaskMode"), "5");
    // The kind is stored as the list index plus one: index 1 becomes "2".
    EXPECT_EQ(value("TaskMode5Kind"), "2");
    EXPECT_EQ(value("TaskMode5Program"), "setup.exe");
    EXPECT_EQ(value("TaskMode5Minutes"), "0");
}

// Each kind as a user sets it: chosen in the list, its fields typed, then "确定"; the file
// holds the keys of the kind and the dialog is gone.
TEST_F(TaskSettingsDialogTest, EachConditionKindIsWrittenByOk) {
    struct Case {
        int index;
        const wchar_t* program;    // nullptr: the kind has no program line
        const wchar_t* threshold;  // nullptr: no threshold
        const wchar_t* minutes;
        const char* kind;
    };
    // Each list index 0 to 3 expects kind "1" to "4"; the padded program name checks that spaces
    // around it are dropped on saving.
    const Case cases[] = {
        {0, nullptr, nullptr, L"20", "1"},
        {1, L"  notepad.exe ", nullptr, L"0", "2"},
        {2, nullptr, L"35", L"10", "3"},
        {3, nullptr, L"7", L"999", "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        whileOpen(1, [&] {
            click(tsid::kModeRadio + 5);
            SendMessageW(control(tsid::kConditionKind), CB_SETCURSEL, c.index, 0);
            SendMessageW(dialog->window(), WM_COMMAND,
                         MAKEWPARAM(tsid::kConditionKind, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(control(tsid::kConditionKind)));
            if (c.program) type(tsid::kConditionProgram, c.program);
            if (c.threshold) type(tsid::kConditionThreshold, c.threshold);
            type(tsid::kConditionMinutes, c.minutes);
            // kYesButton1 is "确定": unlike Apply, it saves and closes.
            click(tsid::kYesButton1);
            EXPECT_FALSE(IsWindowVisible(dialog->window())) << "OK closes";
        });
        EXPECT_EQ(value("TaskMode"), "5");
        EXPECT_EQ(value("TaskMode5Kind"), c.kind);
        EXPECT_EQ(value("TaskMode5Minutes"), toUtf8(c.minutes));
        if (c.program) EXPECT_EQ(value("TaskMode5Program"), "notepad.exe");
        if (c.threshold) EXPECT_EQ(value("TaskMode5Threshold"), toUtf8(c.threshold));
    }
}

TEST_F(TaskSettingsDialogTest, ADailyTimeAndEachActionRowAreWritten) {
    // Each action radio offset is stored as RunOption with the same number.
    const std::pair<int, const char*> actions[] = {{1, "1"}, {4, "4"}, {8, "8"}, {9, "9"}, {10, "10"}};
    for (const auto& [code, stored] : actions) {
        SCOPED_TRACE(stored);
        whileOpen(1, [&] {
            click(tsid::kModeRadio + 1);
            setTime(tsid::kMTTimeEdit, 22, 30, 5);
            click(tsid::kPageButton + 2);
            click(tsid::kActionRadio + code);
            // Sleep, hibernation and lock keep the session: no close mode for them.
            EXPECT_EQ(IsWindowEnabled(control(tsid::kCloseRadio + 1)) != FALSE, code < 8);
            click(tsid::kYesButton1);
            EXPECT_FALSE(IsWindowVisible(dialog->window())) << "OK closes";
        });
        EXPECT_EQ(value("TaskMode"), "1");
        EXPECT_EQ(value("TaskMode1Time"), "22:30:05");
        EXPECT_EQ(value("RunOption"), stored);
        // TaskSetMode is "2" because page 2 was shown when OK was pressed.
        EXPECT_EQ(value("TaskSetMode"), "2");
    }
}

TEST_F(TaskSettingsDialogTest, AMinuteBoxOutsideItsRangeTakesTheNearestBoundWhenLeft) {
    struct Case {
        int box;
        const char* stored;
        const wchar_t* typed;  // nullptr: the stored text stays
        const wchar_t* after;
    };
    // The clamped results show the tip box keeping to 1..59 and the other box to 1..99; a stored
    // value over the bound is clamped as soon as the box is left, even with nothing typed, while a
    // leading zero and an empty box stay as typed.
    const Case cases[] = {
        {tsid::kTipTimeEdit, "5", L"0", L"1"},       {tsid::kYStimeEdit, "5", L"0", L"1"},
        {tsid::kTipTimeEdit, "123", nullptr, L"59"}, {tsid::kYStimeEdit, "250", nullptr, L"99"},
        {tsid::kTipTimeEdit, "5", L"75", L"59"},     {tsid::kYStimeEdit, "7", L"99", L"99"},
        {tsid::kTipTimeEdit, "5", L"05", L"05"},     {tsid::kYStimeEdit, "7", L"", L""},
        {tsid::kTipTimeEdit, "5", L"a8", L"8"},  // letters do not go in
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.box) + " " + c.stored);
        files.setFile(kPath, std::string("[Task1]\nTaskSetMode=1\nTaskMode=3\nTimeBeforeTip=") +
                                 c.stored + "\nTaskMode3Time=" + c.stored + "\n");
        whileOpen(1, [&] {
            // The tip box is on page 3, so that page is shown before its box is used.
            if (c.box == tsid::kTipTimeEdit) click(tsid::kPageButton + 3);
            // Applying first disables the button, so finding it enabled after typing proves the
            // typing counted as a change.
            click(tsid::kApplyButton1);
            SetFocus(control(c.box));
            if (c.typed) {
                type(c.box, c.typed);
                EXPECT_TRUE(IsWindowEnabled(control(tsid::kApplyButton1))) << "a change counts";
            }
            // Moving the focus away is what makes the box clamp its text.
            SetFocus(control(tsid::kYesButton1));
            EXPECT_EQ(windowText(control(c.box)), c.after);
            if (c.box == tsid::kTipTimeEdit) {
                EXPECT_EQ(windowText(control(tsid::kLabel10)),
                          L"系统将在" + std::wstring(c.after) + L"分钟后关机，请保存好您的工作数据。");
            }
            // The second Apply writes the clamped text, which is compared with the file below.
            click(tsid::kApplyButton1);
        });
        EXPECT_EQ(value(c.box == tsid::kTipTimeEdit ? "TimeBeforeTip" : "TaskMode3Time"),
                  std::string(c.after, c.after + wcslen(c.after)));
    }
}

TEST_F(TaskSettingsDialogTest, CancelEscapeAndTheCloseBoxWriteNothing) {
    // Cancel, Escape from a focused radio and WM_CLOSE, each checked on its own run with the log
    // cleared first.
    const std::function<void()> closers[] = {
        [&] { click(tsid::kNoButton1); },
        [&] {
            SetFocus(control(tsid::kModeRadio + 3));
            PostMessageW(control(tsid::kModeRadio + 3), WM_KEYDOWN, VK_ESCAPE, 0);
        },
        [&] { PostMessageW(dialog->window(), WM_CLOSE, 0, 0); },
    };
    for (const auto& closeIt : closers) {
        files.log.clear();
        whileOpen(1, [&] {
            click(tsid::kModeRadio + 3);
            type(tsid::kYStimeEdit, L"42");
            closeIt();
        });
        EXPECT_FALSE(IsWindowVisible(dialog->window()));
        // Only the task switch is logged, so neither the mode change nor the typed minutes were
        // saved.
        EXPECT_EQ(files.log, std::vector<std::string>{"switch 1"});
    }
}

TEST_F(TaskSettingsDialogTest, EnterIsOkAndAWeekWithoutADayIsRefusedOverTheDialog) {
    std::wstring refusal;
    whileOpen(1, [&] {
        click(tsid::kModeRadio + 2);
        click(tsid::kPageButton + 3);
        // Queued before OK is clicked; OK's handler opens the message box with its own modal loop,
        // which runs this step to read the box's text and press its OK.
        PostedStep inBox([&] {
            const HWND box = FindWindowW(kMessageBoxClass, nullptr);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(GetWindow(box, GW_OWNER), dialog->window());
            refusal = windowText(GetDlgItem(box, 100));
            SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
        });
        click(tsid::kYesButton1);
        EXPECT_TRUE(inBox.ran);
        // After the refusal the dialog stays open and returns to the mode page.
        EXPECT_TRUE(IsWindowVisible(dialog->window()));
        EXPECT_TRUE(hasVisibleStyle(control(tsid::kDayBox))) << "back on the mode page";
        click(tsid::kDayBox + 1);
        SetFocus(control(tsid::kDayBox + 1));
        // Enter on a day box presses OK, now with Monday chosen, so the dialog saves with
        // TaskSetMode 1 and closes.
        PostMessageW(control(tsid::kDayBox + 1), WM_KEYDOWN, VK_RETURN, 0);
    });
    EXPECT_EQ(refusal, L"您至少要选择一天！");
    EXPECT_EQ(value("TaskMode2Mon"), "1");
    EXPECT_EQ(value("TaskSetMode"), "1");
}

// Enter presses "确定" wherever the focus is: a page button, the link or a button of the page
// act only when pressed, as the core's rule for the dialog says.
TEST_F(TaskSettingsDialogTest, EnterPressesOkWhereverTheFocusIsAndNeverTheOtherButtons) {
    // Static so the capture-less lambda given to replaceLinkOpener can count into it.
    static int linksOpened = 0;
    linksOpened = 0;
    const LinkOpener previous = replaceLinkOpener([](HWND, const std::wstring&) { ++linksOpened; });
    const DialogKeys& keys = dialogKeys(SettingsDialog::TaskSettings);
    EXPECT_EQ(windowText(control(IDCANCEL)), toWide(keys.escapePresses));
    for (const int focus : {tsid::kPageButton + 2, tsid::kLinkLabel, tsid::kSuiButton11,
                            tsid::kMTTimeEdit}) {
        SCOPED_TRACE(focus);
        whileOpen(1, [&] {
            // DM_GETDEFID puts DC_HASDEFID in the high word when a default button exists and that
            // button's id in the low word.
            const LRESULT defaultId = SendMessageW(dialog->window(), DM_GETDEFID, 0, 0);
            EXPECT_EQ(HIWORD(defaultId), DC_HASDEFID);
            EXPECT_EQ(windowText(control(LOWORD(defaultId))), toWide(keys.enterPresses));
            click(tsid::kModeRadio + 1);
            setTime(tsid::kMTTimeEdit, 8, 15, 0);
            SetFocus(control(focus));
            PostMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
        });
        EXPECT_EQ(value("TaskMode1Time"), "08:15:00");
        // Enter on a page button did not change pages: TaskSetMode stays at page 1.
        EXPECT_EQ(value("TaskSetMode"), "1") << "no other page was shown";
    }
    replaceLinkOpener(previous);
    // Enter never reached the link, so no address was opened.
    EXPECT_EQ(linksOpened, 0);
}

TEST_F(TaskSettingsDialogTest, CloseModeRadiosFollowMouseMovesOverTheActionPage) {
    whileOpen(1, [&] {
        click(tsid::kPageButton + 2);
        click(tsid::kActionRadio + 6);
        // The close radios are re-evaluated only on a mouse move, so choosing action 6 alone
        // leaves them enabled.
        EXPECT_TRUE(IsWindowEnabled(control(tsid::kCloseRadio + 1))) << "not before the mouse moves";
        SendMessageW(dialog->window(), WM_MOUSEMOVE, 0, MAKELPARAM(250, 95));
        EXPECT_FALSE(IsWindowEnabled(control(tsid::kCloseRadio + 1)));
        click(tsid::kActionRadio + 2);
        SendMessageW(dialog->window(), WM_MOUSEMOVE, 0, MAKELPARAM(250, 95));
        EXPECT_TRUE(IsWindowEnabled(control(tsid::kCloseRadio + 2)));
    });
}

TEST_F(TaskSettingsDialogTest, TabWalksTheShownControlsOnly) {
    whileOpen(1, [&] {
        SetFocus(control(tsid::kYesButton1));
        // Starting from OK, Tab passes Apply, Cancel, the buttons of pages 2 and 3 and page 1's
        // shown controls, then wraps back to OK; page 1's own button and the controls of hidden
        // pages are skipped.
        const int expected[] = {tsid::kApplyButton1, tsid::kNoButton1, tsid::kPageButton + 2,
                                tsid::kPageButton + 3, tsid::kModeRadio + 1, tsid::kMTTimeEdit,
                                tsid::kSuiButton11, tsid::kLinkLabel, tsid::kYesButton1};
        for (const int id : expected) {
            press(VK_TAB);
            EXPECT_EQ(GetDlgCtrlID(GetFocus()), id);
        }
    });
}

// Red only under the mouse; Tab reaches it and Space opens the program's own address.
TEST_F(TaskSettingsDialogTest, TheLinkIsRedOnlyUnderTheMouseAndOpensTheProgramsOwnAddress) {
    static std::vector<std::wstring> opened;
    opened.clear();
    const LinkOpener previous = replaceLinkOpener(
        [](HWND, const std::wstring& address) { opened.push_back(address); });
    whileOpen(1, [&] {
        const HWND link = control(tsid::kLinkLabel);
        // Draws the label as its parent asks and looks for the hover red.
        const auto drawnRed = [&] {
            RECT box{};
            GetClientRect(link, &box);
            const HDC screen = GetDC(nullptr);
            const HDC dc = CreateCompatibleDC(screen);
            const HBITMAP canvas = CreateCompatibleBitmap(screen, box.right, box.bottom);
            ReleaseDC(nullptr, screen);
            const HGDIOBJ old = SelectObject(dc, canvas);
            // Fields in order: control type, control id, item id, action, state, control window,
            // DC, rectangle and item data.
            DRAWITEMSTRUCT item{ODT_BUTTON, tsid::kLinkLabel, 0, ODA_DRAWENTIRE, 0, link, dc, box, 0};
            SendMessageW(dialog->window(), WM_DRAWITEM, tsid::kLinkLabel,
                         reinterpret_cast<LPARAM>(&item));
            bool red = false;
            // Stops at the first pure red pixel found.
            for (int x = 0; x < box.right && !red; ++x)
                for (int y = 0; y < box.bottom && !red; ++y)
                    red = GetPixel(dc, x, y) == RGB(0xff, 0, 0);
            SelectObject(dc, old);
            DeleteObject(canvas);
            DeleteDC(dc);
            return red;
        };
        EXPECT_FALSE(drawnRed());
        // A mouse move over the link turns on the hover red, and WM_MOUSELEAVE turns it off again.
        SendMessageW(link, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
        EXPECT_TRUE(drawnRed());
        SendMessageW(link, WM_MOUSELEAVE, 0, 0);
        EXPECT_FALSE(drawnRed());
        EXPECT_NE(GetWindowLongPtrW(link, GWL_STYLE) & WS_TABSTOP, 0);
        SetFocus(link);
        // Space down and up on the focused link opens the address once through the replaced
        // opener.
        SendMessageW(link, WM_KEYDOWN, VK_SPACE, 0);
        SendMessageW(link, WM_KEYUP, VK_SPACE, 0);
    });
    replaceLinkOpener(previous);
    EXPECT_EQ(opened, std::vector<std::wstring>{L"https://kelvaro.example/"});
}

TEST_F(TaskSettingsDialogTest, TheMemoHoldsSixtyChineseCharacters) {
    whileOpen(1, [&] {
        click(tsid::kPageButton + 3);
        // Sixty-one characters are typed and only sixty are kept.
        type(tsid::kOwnMSGMemo, std::wstring(61, L'字'));
        EXPECT_EQ(windowText(control(tsid::kOwnMSGMemo)), std::wstring(60, L'字'));
    });
}

TEST_F(TaskSettingsDialogTest, AtAnotherDpiEveryPlaceScalesAndComesBackAt96) {
    expectScalesAndComesBack(dialog->window(), {control(tsid::kNoButton1)});
}

}  // namespace
}  // namespace kelvaro::win32
