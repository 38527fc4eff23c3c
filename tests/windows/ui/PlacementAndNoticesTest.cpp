/*
 * Tests that WindowPlacement reads and moves a window's normal place, and sets or reports its show
 * state, including the state kept for a hidden window's first show. Also tests that NoticeList
 * opens a notice only while the work area has room for it.
 */
#include <gtest/gtest.h>

#include "core/engine/TaskControl.h"
#include "platform/WorkArea.h"
#include "ui/win32/NoticeList.h"
#include "ui/win32/WindowPlacement.h"

namespace kelvaro::win32 {
namespace {

class PlacementTest : public testing::Test {
protected:
    // Without WS_VISIBLE the window starts hidden at (10, 20), 300x200, and it exists before
    // `placement`, which is declared after it.
    HWND window = CreateWindowExW(0, L"STATIC", L"Kelvaro Ver 2.0", WS_OVERLAPPEDWINDOW, 10, 20,
                                  300, 200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    WindowPlacement placement{window, "Form1"};
    ~PlacementTest() override { DestroyWindow(window); }
};

TEST_F(PlacementTest, ReadsAndMovesTheNormalPlace) {
    EXPECT_EQ(placement.name(), "Form1");
    EXPECT_EQ(placement.caption(), "Kelvaro Ver 2.0");
    EXPECT_EQ(placement.left(), 10);
    EXPECT_EQ(placement.top(), 20);
    EXPECT_EQ(placement.width(), 300);
    EXPECT_EQ(placement.height(), 200);
    placement.setLeft(120);
    // A negative top is accepted and read back as is.
    placement.setTop(-8);
    EXPECT_EQ(placement.left(), 120);
    EXPECT_EQ(placement.top(), -8);
    EXPECT_EQ(placement.width(), 300) << "moving keeps the size";
    EXPECT_FALSE(IsWindowVisible(window)) << "restoring a place does not show the window";
}

TEST_F(PlacementTest, TheStateOfAShownWindow) {
    ShowWindow(window, SW_SHOW);
    EXPECT_EQ(placement.windowState(), 0);
    placement.setWindowState(1);
    EXPECT_EQ(placement.windowState(), 1);
    EXPECT_EQ(placement.left(), 10) << "a minimised window keeps its normal place";
    placement.setWindowState(0);
    EXPECT_EQ(placement.windowState(), 0);
}

TEST_F(PlacementTest, AHiddenWindowKeepsTheStoredStateForItsFirstShow) {
    for (const int state : {1, 2, 0}) {
        // On a hidden window a new state is only stored; the window stays hidden and
        // stateAtFirstShow reports that state.
        placement.setWindowState(state);
        EXPECT_FALSE(IsWindowVisible(window));
        EXPECT_EQ(placement.stateAtFirstShow(), state);
    }
}

class FullWorkArea : public WorkArea {
public:
    // Tests lower this bottom to leave no room for another notice.
    int bottom = 738;
    ScreenRect workArea() const override { return {0, 0, 1024, bottom}; }
};

class NoTasks : public TaskControl {
public:
    bool isRunning(TaskId) const override { return false; }
    void pressStopButton(TaskId) override {}
    void pauseTask(TaskId) override {}
    void selectTaskSwitch(int) override {}
};

TEST(NoticeList, OpensANoticeUntilTheWorkAreaIsFull) {
    NoticeSlots board;
    NoTasks tasks;
    FullWorkArea area;
    NoticeList notices(NoticeContext{board, tasks, area});
    notices.ShowPopup("关机提示", TaskId::Task1, "Kelvaro 任务1");
    EXPECT_EQ(board.OpenNoticeCount, 1);
    // The first notice records the height of a notice on the board.
    EXPECT_EQ(board.NoticeHeight, NoticeWindow::kHeight);
    const HWND first = FindWindowW(kNoticeClass, nullptr);
    ASSERT_NE(first, nullptr);
    area.bottom = 150;  // no room for another
    // With the work area only 150 px tall, this popup is not opened, and the count stays at 1.
    notices.ShowPopup("关机提示", TaskId::Task2, "Kelvaro 任务2");
    EXPECT_EQ(board.OpenNoticeCount, 1);
    DestroyWindow(first);
    EXPECT_EQ(board.OpenNoticeCount, 0);
}

}  // namespace
}  // namespace kelvaro::win32
