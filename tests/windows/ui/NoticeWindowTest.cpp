/*
 * Tests the notice popup against a 1024x738 work area. The tests cover the font size that makes
 * the longest message fit, the title and message as child controls, its styles and starting place,
 * sliding in and out, and slot counting in NoticeSlots. They also cover stacking, the stop and
 * pause menu actions, and the watch that starts the slide-out. Timers are driven by calling the
 * step methods directly. RecordingTasks logs each stop or pause and takes that task out of its
 * running set, so later isRunning checks see it as stopped.
 */
#include "ui/win32/NoticeWindow.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/actions/NoticeText.h"
#include "core/engine/TaskControl.h"
#include "platform/WorkArea.h"

namespace kelvaro::win32 {
namespace {

class FixedWorkArea : public WorkArea {
public:
    ScreenRect workArea() const override { return {0, 0, 1024, 738}; }  // taskbar below
};

class RecordingTasks : public TaskControl {
public:
    std::set<std::string> running;
    std::vector<std::string> calls;
    // Tasks are keyed by taskSection's name, such as "Task1", which is also what the tests put
    // into `running`.
    bool isRunning(TaskId task) const override { return running.contains(taskSection(task)); }
    void pressStopButton(TaskId task) override {
        calls.push_back("stop " + taskSection(task));
        running.erase(taskSection(task));
    }
    void pauseTask(TaskId task) override {
        calls.push_back("pause " + taskSection(task));
        running.erase(taskSection(task));
    }
    void selectTaskSwitch(int) override {}
};

RECT frameOf(HWND window) {
    RECT frame{};
    GetWindowRect(window, &frame);
    return frame;
}

// The timers are never left to fire: no message is dispatched, each tick is called.
class NoticeTest : public testing::Test {
protected:
    NoticeSlots board;
    RecordingTasks tasks;
    FixedWorkArea area;
    NoticeContext context{board, tasks, area};

    // After windowShown the notice is visible one pixel inside the right edge, at left 1023, as
    // the styles test checks.
    NoticeWindow* open(const std::string& task) {
        auto* notice = new NoticeWindow(context, taskFromSection(task));
        notice->setTexts("任务1将在5分钟后关机", "Kelvaro 任务1");
        notice->windowShown();
        return notice;
    }
    // Steps until the left edge reaches 1024 - kWidth, giving up after 1000 ticks. It returns the
    // total number of slideInStep calls including the final one: with two moving steps, `ticks` is
    // 3 when the loop ends, and one more call follows.
    static int slideIn(NoticeWindow& notice) {
        int ticks = 1;
        for (; ticks < 1000 && frameOf(notice.window()).left != 1024 - NoticeWindow::kWidth; ++ticks)
            notice.slideInStep();
        notice.slideInStep();  // the tick that finds it there
        return ticks;
    }
    // Slides out; true once the window is gone.
    static bool slideOut(NoticeWindow& notice) {
        const HWND window = notice.window();
        // The handle is saved first, so the loop tests the window itself and stops at the first
        // tick after which it no longer exists.
        for (int ticks = 0; ticks < 1000 && IsWindow(window); ++ticks) notice.slideOutStep();
        return !IsWindow(window);
    }
};

// The longest message the task dialog takes, in the widest glyphs, fits its box whole at the
// size chosen for it; a short one keeps the largest size.
TEST_F(NoticeTest, TheLongestMessageFitsItsBoxWhole) {
    const auto repeated = [](const char* piece, int times) {
        std::string text;
        for (int i = 0; i < times; ++i) text += piece;
        return text;
    };
    // Each message is 120 characters wide: 60 full-width glyphs, 60 copies of one CJK glyph, or
    // 120 W's. The others are seven 16-character runs plus 8 M's (7*16+8 = 120), and 30 copies of
    // a 4-character mixed piece.
    const std::string messages[] = {repeated("Ｗ", 60), repeated("鬱", 60), std::string(120, 'W'),
                                    repeated("MMMMMMMMMMMMMMM ", 7) + "MMMMMMMM",
                                    repeated("关机WM", 30)};
    for (const std::string& message : messages) {
        SCOPED_TRACE(message);
        auto* notice = new NoticeWindow(context, TaskId::Task1);
        notice->setTexts(NoticeMessageShown(message), "任务一  [每天定时提示]");
        // The message's height at the chosen pixel size must not exceed the height of its place.
        EXPECT_LE(notice->messageHeight(notice->messagePixels()), kNoticeMessagePlace.height)
            << notice->messagePixels() << " px";
        DestroyWindow(notice->window());
    }
    auto* notice = new NoticeWindow(context, TaskId::Task1);
    notice->setTexts("系统将在5分钟后关机，请保存好您的工作数据。", "任务一  [每天定时关机]");
    // A short message keeps the largest size, 12 px.
    EXPECT_EQ(notice->messagePixels(), 12);
    DestroyWindow(notice->window());
}

// Controls, not painted text: a screen reader reads the title and the message as their names.
TEST_F(NoticeTest, ItsTitleAndMessageAreTheTextsOfItsControls) {
    auto* notice = new NoticeWindow(context, TaskId::Task2);
    notice->setTexts("系统将在5分钟后提示，请保存好您的工作数据。", "任务二  [一次性定时提示]");
    std::vector<std::wstring> texts;
    // EnumChildWindows visits the children in order and the callback keeps going by returning
    // TRUE, so the expected list means exactly two children: the title first, then the message.
    EnumChildWindows(
        notice->window(),
        [](HWND child, LPARAM found) {
            wchar_t text[256] = {};
            GetWindowTextW(child, text, 256);
            reinterpret_cast<std::vector<std::wstring>*>(found)->push_back(text);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&texts));
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"任务二  [一次性定时提示]",
                                                L"系统将在5分钟后提示，请保存好您的工作数据。"}));
    DestroyWindow(notice->window());
}

TEST_F(NoticeTest, ATopmostToolWindowThatTakesNoFocusShownAtTheRightEdge) {
    NoticeWindow* notice = open("Task1");
    const HWND window = notice->window();
    const LONG_PTR extended = GetWindowLongPtrW(window, GWL_EXSTYLE);
    EXPECT_TRUE(extended & WS_EX_TOPMOST);
    EXPECT_TRUE(extended & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(extended & WS_EX_NOACTIVATE);
    EXPECT_TRUE(IsWindowVisible(window));
    // WS_EX_NOACTIVATE: showing the notice must not take the foreground away from another window.
    EXPECT_NE(GetForegroundWindow(), window);
    const RECT frame = frameOf(window);
    EXPECT_EQ(frame.left, 1023);
    EXPECT_EQ(frame.top, NoticeRestingTop(738, 1, NoticeWindow::kHeight));
    EXPECT_EQ(frame.right - frame.left, NoticeWindow::kWidth);
    EXPECT_EQ(frame.bottom - frame.top, NoticeWindow::kHeight);
    DestroyWindow(window);
}

TEST_F(NoticeTest, SlidesInToTheBottomRightThenOutAndGivesItsSlotBack) {
    NoticeWindow* notice = open("Task1");
    const HWND window = notice->window();
    EXPECT_GT(slideIn(*notice), 2) << "it slides, it does not jump";
    EXPECT_EQ(frameOf(window).left, 1024 - NoticeWindow::kWidth);
    EXPECT_EQ(frameOf(window).top, NoticeRestingTop(738, 1, NoticeWindow::kHeight));
    // An open notice holds one slot until its slide-out ends; restOver starts that slide-out.
    EXPECT_EQ(board.OpenNoticeCount, 1);
    notice->restOver();  // the minute is over
    EXPECT_TRUE(slideOut(*notice));
    EXPECT_EQ(board.OpenNoticeCount, 0);
}

TEST_F(NoticeTest, ASecondNoticeStacksAboveTheFirst) {
    NoticeWindow* first = open("Task1");
    NoticeWindow* second = open("Task2");
    // Slots are numbered in opening order, and a higher slot rests higher on screen, with a
    // smaller top.
    EXPECT_EQ(first->PopTag(), 1);
    EXPECT_EQ(second->PopTag(), 2);
    EXPECT_LT(frameOf(second->window()).top, frameOf(first->window()).top);
    DestroyWindow(second->window());
    DestroyWindow(first->window());
    // Destroying a window directly also gives its slot back.
    EXPECT_EQ(board.OpenNoticeCount, 0);
}

TEST_F(NoticeTest, TheMenuStopsOrPausesARunningTaskAndTheNoticeLeaves) {
    tasks.running = {"Task1", "Task2"};
    NoticeWindow* stopping = open("Task1");
    stopping->stopTask();
    EXPECT_TRUE(slideOut(*stopping));
    NoticeWindow* pausing = open("Task2");
    pausing->pauseTask();
    EXPECT_TRUE(slideOut(*pausing));
    NoticeWindow* idle = open("Task1");
    // The first stop took Task1 out of `running`, so this stop presses nothing; that is why only
    // two calls are recorded.
    idle->stopTask();  // already stopped: nothing to press
    EXPECT_TRUE(slideOut(*idle));
    EXPECT_EQ(tasks.calls, (std::vector<std::string>{"stop Task1", "pause Task2"}));
}

// Whether the slide-out timer (identifier 3) was armed: its first tick is taken from the
// queue, nothing is dispatched.
bool slideOutArmed(HWND window) {
    // Takes WM_TIMER messages for this window off the queue without dispatching them and discards
    // any timer other than 3. It polls for up to 1000 tries of 5 ms, about 5 seconds.
    for (int tries = 0; tries < 1000; ++tries) {
        MSG message;
        while (PeekMessageW(&message, window, WM_TIMER, WM_TIMER, PM_REMOVE)) {
            if (message.wParam == 3) return true;
        }
        Sleep(5);  // waiting for the timer's first tick, not measuring it
    }
    return false;
}

TEST_F(NoticeTest, TheWatchStartsTheSlideOutWhenItsRunningTaskStops) {
    tasks.running = {"Task1"};
    NoticeWindow* watched = open("Task1");
    slideIn(*watched);
    // The first watch finds Task1 running and does nothing; the second, after `running` is
    // cleared, finds it stopped and arms the slide-out.
    watched->watchTask();
    tasks.running.clear();
    watched->watchTask();
    EXPECT_TRUE(slideOutArmed(watched->window()));
    EXPECT_TRUE(slideOut(*watched));
}

}  // namespace
}  // namespace kelvaro::win32
