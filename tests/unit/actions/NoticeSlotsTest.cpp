/*
 * Exercises the notice layout helpers. NoticeSlots hands out numbered slots and says whether
 * another notice fits in a work area, NoticeRestingTop places a slot's notice above the area's
 * bottom, the Slide functions move a notice in and out one tick at a time, and TaskWatch and
 * NoticeTask decide when a notice ends because its task stopped or took it back. Heights are
 * fixed, so each expected count follows from integer division.
 */
#include <gtest/gtest.h>

#include "core/actions/NoticeSlots.h"

namespace kelvaro {
namespace {

// A work area from the screen's top down to bottom, so its height equals bottom.
constexpr ScreenRect below(int bottom) {
    return {0, 0, 1024, bottom};
}

TEST(NoticeSlots, FitTestOnTheWorkAreaBottom) {
    NoticeSlots board;
    board.NoticeHeight = 102;
    // 300 div 102 = 2: two notices fit, a third does not.
    EXPECT_TRUE(board.hasRoom(below(300)));
    board.takeSlot();
    EXPECT_TRUE(board.hasRoom(below(300)));
    board.takeSlot();
    EXPECT_FALSE(board.hasRoom(below(300)));
    // 306 is 3 × 102, the smallest bottom at which a third notice fits.
    EXPECT_TRUE(board.hasRoom(below(306)));
    board.releaseSlot(1);
    EXPECT_TRUE(board.hasRoom(below(300)));
}

// A panel at the top takes its height from the room: the highest notice stays below it.
TEST(NoticeSlots, APanelAtTheTopLeavesLessRoom) {
    NoticeSlots board;
    board.NoticeHeight = 102;
    const ScreenRect area{0, 100, 1280, 800};  // 700 div 102 = 6
    for (int slot = 1; slot <= 6; ++slot) {
        ASSERT_TRUE(board.hasRoom(area)) << slot;
        // Every top stays at or below the panel's edge at 100.
        EXPECT_GE(NoticeRestingTop(area.bottom, board.takeSlot(), 102), area.top);
    }
    EXPECT_FALSE(board.hasRoom(area)) << "a seventh would rest under the panel";
    EXPECT_LT(NoticeRestingTop(area.bottom, 7, 102), area.top);
}

TEST(NoticeSlots, LowestFreeSlotIsReusedAndTheTableNeverOverruns) {
    NoticeSlots board;
    EXPECT_EQ(board.takeSlot(), 1);
    EXPECT_EQ(board.takeSlot(), 2);
    board.releaseSlot(1);
    EXPECT_EQ(board.OpenNoticeCount, 1);
    EXPECT_EQ(board.takeSlot(), 1);
    for (int slot = 3; slot <= kNoticeSlotCount; ++slot) EXPECT_EQ(board.takeSlot(), slot);
    // Room in height is plenty here, so the refusal comes from the full slot table alone.
    EXPECT_FALSE(board.hasRoom(below(1'000'000)));  // a work area taller than 30 notices
    // A full table answers 0 instead of a slot number and the count does not grow.
    EXPECT_EQ(board.takeSlot(), 0);
    EXPECT_EQ(board.OpenNoticeCount, kNoticeSlotCount);
    // Releasing 0, 31 and a second 5 leaves the count unchanged; only the first release of 5
    // lowers it.
    board.releaseSlot(0);
    board.releaseSlot(31);
    board.releaseSlot(5);
    board.releaseSlot(5);  // given back once only
    EXPECT_EQ(board.OpenNoticeCount, kNoticeSlotCount - 1);
    board.clear();
    EXPECT_EQ(board.OpenNoticeCount, 0);
    EXPECT_EQ(board.takeSlot(), 1);
}

TEST(NoticeSlots, RestingTopsStackWithOneRowOverlap) {
    // Each notice rises one row less than its height, 101 here: 776 − 101 = 675 and 776 − 2 × 101
    // = 574, so neighbours share one row.
    EXPECT_EQ(NoticeRestingTop(776, 1, 102), 675);
    EXPECT_EQ(NoticeRestingTop(776, 2, 102), 574);
}

TEST(Slide, StepSizesGrowByTheFormula) {
    const int expected[] = {1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 4};
    for (int i = 0; i < 11; ++i) EXPECT_EQ(SlideStepSize(i + 1), expected[i]) << i + 1;
}

TEST(Slide, InTakes40MovesAnd41TicksOutTakes35) {
    const int right = 1280, width = 239;
    Slide slide{right - 1, 0};
    int ticks = 0, moves = 0;
    // ticks counts every call, moves only the calls that shifted the notice, so the final call
    // that reports done moves nothing.
    for (bool done = false; !done; ++ticks) {
        const int before = slide.left;
        done = SlideInTick(slide, right - width);
        moves += slide.left != before;
        ASSERT_GE(slide.left, right - width);
    }
    EXPECT_EQ(moves, 40);
    EXPECT_EQ(ticks, 41);
    EXPECT_EQ(slide.stepCount, 41);
    EXPECT_EQ(slide.left, right - width);

    ticks = 0;
    // The way out starts where the way in ended and finishes at right − 2.
    for (bool done = false; !done; ++ticks) done = SlideOutTick(slide, right - 2);
    EXPECT_EQ(ticks, 35);
}

TEST(TaskWatch, EndsANoticeOnlyWhenItsRunningTaskStops) {
    const struct {
        bool runningAtShow, runningNow, stopped;
    } cases[] = {
        {true, true, false}, {true, false, true}, {false, false, false}, {false, true, false}};
    // Only a task running when shown and stopped now counts; one that starts later does not.
    for (const auto& c : cases)
        EXPECT_EQ(TaskWatch(c.runningAtShow).taskStopped(c.runningNow), c.stopped)
            << c.runningAtShow << c.runningNow;
}

// A condition task takes its notice back when the condition breaks: the notice ends although
// the task goes on running.
TEST(NoticeTask, EndsWhenItsTaskStopsOrTakesTheNoticeBack) {
    struct Tasks : TaskControl {
        bool running = true;
        int round = 0;
        bool isRunning(TaskId) const override { return running; }
        void pressStopButton(TaskId) override { running = false; }
        void pauseTask(TaskId) override {}
        void selectTaskSwitch(int) override {}
        int noticeRound(TaskId) const override { return round; }
    } tasks;
    const NoticeTask notice(tasks, TaskId::Task1);
    EXPECT_FALSE(notice.stoppedUnderneath());
    // A changed notice round means the task took its notice back, even while it still runs.
    ++tasks.round;
    EXPECT_TRUE(notice.stoppedUnderneath());
    tasks.round = 0;
    tasks.running = false;
    EXPECT_TRUE(notice.stoppedUnderneath());
    tasks.running = true;
    // A notice made while the round is 0 and the task runs sees nothing stopped.
    EXPECT_FALSE(NoticeTask(tasks, TaskId::Task1).stoppedUnderneath()) << "a later notice";
}

}  // namespace
}  // namespace kelvaro
