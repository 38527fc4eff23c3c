/*
 * Tests the slide-in notices that NoticeList shows, against a fake task control and a fake
 * 1280×776 work area. Each notice slides in on slideInTimer and rests on restTimer for a minute
 * while taskWatchTimer checks its task every 50 ms. It then slides out on slideOutTimer and gives
 * its slot in NoticeSlots back. The tests call the timer handlers directly instead of running an
 * event loop. They flush deferred deletes before checking the list or the open count.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <map>

#include "core/engine/TaskControl.h"
#include "platform/WorkArea.h"
#include "core/actions/NoticeText.h"
#include "ui/qt/Resources.h"
#include "ui/qt/notice/NoticeList.h"

namespace kelvaro::qt {
namespace {

// Keys every task by its section name. isRunning treats a task with no map entry as stopped. Stop
// and pause both record a call and mark the task stopped, so a notice watching that task sees it
// end.
class FakeTasks : public TaskControl {
public:
    std::map<std::string, bool> running;
    std::vector<std::string> calls;
    bool isRunning(TaskId task) const override {
        const auto it = running.find(taskSection(task));
        return it != running.end() && it->second;
    }
    void pressStopButton(TaskId task) override {
        calls.push_back("stop " + taskSection(task));
        running[taskSection(task)] = false;
    }
    void pauseTask(TaskId task) override {
        calls.push_back("pause " + taskSection(task));
        running[taskSection(task)] = false;
    }
    void selectTaskSwitch(int) override {}
};

class FakeWorkArea : public WorkArea {
public:
    // The bottom edge of 776 sets the resting rows the tests check: slot 1 rests at 776 - 101 =
    // 675, slot 2 at 574.
    ScreenRect area{0, 0, 1280, 776};
    ScreenRect workArea() const override { return area; }
};

class NoticeWindowTest : public testing::Test {
protected:
    static void SetUpTestSuite() { initResources(); }

    // Returns the new popup only when the list grew. It returns null when the list dropped the
    // notice, as it does when the work area has no free slot.
    NoticeWindow* show(const std::string& task = "Task1", const std::string& message = "消息") {
        const auto before = list.popups().size();
        list.ShowPopup(message, taskFromSection(task), "任务一  [每天定时关机]");
        return list.popups().size() > before ? list.popups().back() : nullptr;
    }
    // Drives a timer's handler tick by tick, as its 15 ms timer would; returns the ticks.
    static int runWhileActive(QTimer& timer, NoticeWindow* popup, void (NoticeWindow::*handler)()) {
        int ticks = 0;
        // The cap of 1000 ticks stops a timer that never stops from hanging the test. Each handler
        // is expected to stop its own timer at the end of its run.
        while (timer.isActive() && ticks < 1000) {
            (popup->*handler)();
            ++ticks;
        }
        return ticks;
    }
    static int comeToRest(NoticeWindow* popup) {
        return runWhileActive(popup->slideInTimer, popup, &NoticeWindow::slideInStep);
    }
    // Slides out to the end; the window deletes itself.
    static int slideOut(NoticeWindow* popup) {
        const int ticks = runWhileActive(popup->slideOutTimer, popup, &NoticeWindow::slideOutStep);
        // Deletion is posted, and no event loop runs here. Without this flush, list.popups() and
        // board.OpenNoticeCount would still show the window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return ticks;
    }

    FakeTasks tasks;
    FakeWorkArea workArea;
    NoticeSlots board;
    // The list is declared last, so it is built after the board, tasks and work area it refers to
    // and destroyed before them.
    NoticeList list{NoticeContext{board, tasks, workArea}};
};

TEST_F(NoticeWindowTest, SlidesInToRestAtTheBottomRightOfTheWorkArea) {
    NoticeWindow* popup = show();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->size(), QSize(239, 102));
    // With x = 1279 the popup starts one column inside the right edge. After 41 steps it rests at
    // x = 1280 - 239 = 1041.
    EXPECT_EQ(popup->pos(), QPoint(1279, 675));  // only its leftmost column inside
    EXPECT_EQ(comeToRest(popup), 41);
    // Popups are 102 high but rest 101 apart, so y = 776 - 101 rather than 776 - 102.
    EXPECT_EQ(popup->pos(), QPoint(1280 - 239, 776 - 101));
    EXPECT_TRUE(popup->restTimer.isActive());
    EXPECT_EQ(popup->restTimer.interval(), 60'000);
    EXPECT_TRUE(popup->taskWatchTimer.isActive());
    EXPECT_EQ(popup->taskWatchTimer.interval(), 50);

    EXPECT_EQ(popup->windowTitle(), "Kelvaro信息提示");
    const Qt::WindowFlags flags = popup->windowFlags();
    for (Qt::WindowType flag :
         {Qt::FramelessWindowHint, Qt::WindowStaysOnTopHint, Qt::WindowDoesNotAcceptFocus})
        EXPECT_TRUE(flags.testFlag(flag)) << flag;
    // Window type Tool, tested through the type mask because the other flags share the same value.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);  // no taskbar entry
    EXPECT_TRUE(popup->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(QRect(popup->MsgText->mapTo(popup, QPoint(0, 0)), popup->MsgText->size()),
              QRect(10, 36, 217, 62));
    EXPECT_EQ(QRect(popup->TitleCAP->mapTo(popup, QPoint(0, 0)), popup->TitleCAP->size()),
              QRect(29, 12, 179, 13));
    EXPECT_EQ(popup->MsgText->font().pixelSize(), 12);
    EXPECT_EQ(popup->TitleCAP->font().pixelSize(), 11);
    EXPECT_EQ(popup->TitleCAP->text(), "任务一  [每天定时关机]");
    EXPECT_EQ(popup->MsgText->text(), "消息");
    EXPECT_EQ(popup->OwnClose->accessibleName(), "关闭提示");
    EXPECT_FALSE(popup->ControlBox->accessibleName().isEmpty());

    // Calling restOver directly skips waiting out the 60 000 ms restTimer.
    popup->restOver();  // the minute is over
    EXPECT_EQ(slideOut(popup), 35);
    EXPECT_TRUE(list.popups().empty());
    EXPECT_EQ(board.OpenNoticeCount, 0);
}

TEST_F(NoticeWindowTest, StacksUpwardsAndReusesTheLowestFreeSlot) {
    NoticeWindow* first = show();
    NoticeWindow* second = show();
    // The first popup still holds slot 1, so the second takes tag 2 and rests at y = 574.
    EXPECT_EQ(second->PopTag(), 2);
    comeToRest(second);
    EXPECT_EQ(second->pos(), QPoint(1041, 776 - 2 * 101));
    // The first popup is still sliding in when it is closed. The check below shows that closing
    // stops the slide-in.
    first->OwnCloseClick();  // the slide-out wins over the running slide-in
    EXPECT_FALSE(first->slideInTimer.isActive());
    slideOut(first);
    EXPECT_EQ(list.popups(), std::vector<NoticeWindow*>{second});
    NoticeWindow* third = show();
    // Slot 1 is free again, so the third notice takes it, not slot 3. It rests at y = 675.
    EXPECT_EQ(third->PopTag(), 1);
    EXPECT_EQ(third->y(), 675);
}

TEST_F(NoticeWindowTest, NoticeClosedFromOutsideGivesItsSlotBack) {
    NoticeWindow* popup = show();
    comeToRest(popup);
    // A close that does not come from the popup's own button still frees the slot once the
    // deferred delete runs.
    popup->close();  // as a window manager's close request would
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(list.popups().empty());
    EXPECT_EQ(board.OpenNoticeCount, 0);
    EXPECT_EQ(show()->PopTag(), 1);
}

TEST_F(NoticeWindowTest, FullWorkAreaDropsTheNotice) {
    workArea.area.bottom = 300;  // 300 div 102 = 2
    show();
    show();
    // The third notice finds no slot and is dropped, so the open count stays at 2.
    EXPECT_EQ(show(), nullptr);
    EXPECT_EQ(board.OpenNoticeCount, 2);
}

// The longest message the task dialog takes, in the widest glyphs (full-width forms and
// complex ideographs, a Latin run with no word boundary, wide Latin words) shows whole:
// drawn in a box twice as tall, nothing lies below the box's bottom.
TEST_F(NoticeWindowTest, TheLongestMessageShowsWholeWrappedInsideItsBox) {
    const auto repeated = [](const char* piece, int times) {
        std::string text;
        for (int i = 0; i < times; ++i) text += piece;
        return text;
    };
    const struct {
        const char* name;
        std::string message;
    } cases[] = {
        {"60 full-width letters", repeated("Ｗ", 60)},
        {"60 ideographs", repeated("鬱", 60)},
        {"the default message", "系统将在5分钟后关机，请保存好您的工作数据。"},
        {"120 capital Ws", std::string(120, 'W')},
        {"wide Latin words", repeated("MMMMMMMMMMMMMMM ", 7) + "MMMMMMMM"},
        {"mixed", repeated("关机WM", 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NoticeWindow* popup = show("Task1", c.message);
        ASSERT_NE(popup, nullptr);
        NoticeMessage* text = popup->MsgText;
        // NoticeMessageShown gives the text as the popup shows it, cut at 120 columns as the test
        // below checks.
        EXPECT_EQ(text->text().toStdString(), NoticeMessageShown(c.message));
        EXPECT_LE(NoticeMessage::wrappedHeight(text->text(), text->font(), text->width()),
                  text->height());
        const QSize box = text->size();
        // Doubling the height lets text that overflowed the box be drawn below its old bottom,
        // where it is counted as inkBelow.
        text->resize(box.width(), box.height() * 2);
        const QImage drawn = text->grab().toImage();
        text->resize(box);
        int inkBelow = 0, inkInside = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (drawn.pixelColor(x, y).green() > drawn.pixelColor(x, y).red() + 40)
                    ++(y < box.height() ? inkInside : inkBelow);
        EXPECT_GT(inkInside, 0);
        EXPECT_EQ(inkBelow, 0) << "cut at the box's bottom, " << text->font().pixelSize() << " px";
        popup->close();
    }
}

TEST_F(NoticeWindowTest, LongMessageIsCutAt120Columns) {
    const std::string message(121, 'x');
    // 121 characters become the first 120 followed by "...".
    EXPECT_EQ(show("Task1", message)->MsgText->text().toStdString(), std::string(120, 'x') + "...");
}

TEST_F(NoticeWindowTest, WatchEndsTheNoticeOnlyWhenItsRunningTaskStops) {
    // Task2 is already stopped when its notice opens. Its watch must therefore not close it, since
    // that task never ran after the notice appeared.
    tasks.running = {{"Task1", true}, {"Task2", false}};
    NoticeWindow* watched = show("Task1");
    NoticeWindow* reminder = show("Task2");  // a tip-only task stopped just before its notice
    comeToRest(watched);
    comeToRest(reminder);
    watched->watchTask();
    reminder->watchTask();
    // While Task1 still runs, the first watch leaves the notice resting.
    EXPECT_TRUE(watched->restTimer.isActive());
    tasks.running["Task1"] = false;  // stopped from the main window
    watched->watchTask();
    reminder->watchTask();
    EXPECT_TRUE(watched->slideOutTimer.isActive());
    EXPECT_FALSE(watched->taskWatchTimer.isActive());
    EXPECT_TRUE(reminder->restTimer.isActive());
    EXPECT_FALSE(reminder->slideOutTimer.isActive());
}

TEST_F(NoticeWindowTest, MenuStopsOrPausesItsOwnTaskAndSlidesOut) {
    const struct {
        void (NoticeWindow::*handler)();
        std::string task;
        bool running;
        std::vector<std::string> calls;
    } cases[] = {
        {&NoticeWindow::stopTask, "Task1", true, {"stop Task1"}},
        {&NoticeWindow::pauseTask, "Task2", true, {"pause Task2"}},
        {&NoticeWindow::stopTask, "Task2", false, {}},
        {&NoticeWindow::pauseTask, "other", true, {"pause Task2"}},  // anything but Task1 is task 2
    };
    for (const auto& c : cases) {
        tasks.calls.clear();
        tasks.running = {{taskSection(taskFromSection(c.task)), c.running}};
        NoticeWindow* popup = show(c.task);
        comeToRest(popup);
        (popup->*c.handler)();
        EXPECT_EQ(tasks.calls, c.calls) << c.task;
        EXPECT_TRUE(popup->slideOutTimer.isActive());
        slideOut(popup);
    }
    // Every popup was slid out and its deletion flushed, so the count returns to 0.
    EXPECT_EQ(board.OpenNoticeCount, 0);
}

TEST_F(NoticeWindowTest, CloseButtonAndMenuItemsAreReachable) {
    NoticeWindow* popup = show();
    comeToRest(popup);
    const auto actions = popup->noticeMenu_->actions();
    ASSERT_EQ(actions.size(), 2);
    // The menu holds pause first and stop second.
    EXPECT_EQ(actions[0]->text(), "暂停该任务");
    EXPECT_EQ(actions[1]->text(), "停止该任务");
    QTest::mouseClick(popup->OwnClose, Qt::LeftButton);
    EXPECT_TRUE(popup->slideOutTimer.isActive());
}

}  // namespace
}  // namespace kelvaro::qt
