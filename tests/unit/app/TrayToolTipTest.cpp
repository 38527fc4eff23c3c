#include "core/app/TrayToolTip.h"

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

TEST(TrayToolTipTest, NamesTheTaskItsActionAndTheTimeLeftToTheMinute) {
    struct Case {
        int task;
        const char* action;
        const char* left;
        const char* text;
    };
    for (const Case& c : {
             Case{1, "关机", "02:05:59", "Kelvaro Ver 2.0\n任务一：关机\n剩余时间：2时05分"},
             Case{2, "重启", "00:00:30", "Kelvaro Ver 2.0\n任务二：重启\n剩余时间：0时00分"},
             Case{1, "提示", "3天，23:10:00", "Kelvaro Ver 2.0\n任务一：提示\n剩余时间：3天23时10分"},
             Case{2, "运行", "102:07:00", "Kelvaro Ver 2.0\n任务二：运行\n剩余时间：102时07分"},
             Case{1, "注销", "", "Kelvaro Ver 2.0\n任务一：注销"},  // not running
             Case{2, "", "", "Kelvaro Ver 2.0\n任务二：未设置"},  // no mode: no action
         }) {
        SCOPED_TRACE(c.left);
        EXPECT_EQ(TrayToolTipText(c.task, c.action, c.left), c.text);
    }
}

// Played second by second over three minutes: the text is built and set only when the
// minute shown changes.
TEST(TrayToolTipTest, ChangesOnlyWhenTheShownMinuteDoes) {
    TrayToolTip tip;
    int changes = 0;
    for (int left = 3 * 60 - 1; left >= 0; --left) {
        const std::string text = "00:0" + std::to_string(left / 60) + ":" +
                                 (left % 60 < 10 ? "0" : "") + std::to_string(left % 60);
        if (tip.update(1, "关机", text)) ++changes;
    }
    EXPECT_EQ(changes, 3);
    EXPECT_TRUE(tip.update(2, "关机", "00:00:00")) << "another task shown";
    EXPECT_TRUE(tip.update(2, "关机", "")) << "the task stopped";
    EXPECT_FALSE(tip.update(2, "关机", ""));
}

// A task set up (or its action changed) while it is stopped: the minute shown stays, the
// text follows the settings.
TEST(TrayToolTipTest, FollowsTheActionOfAStoppedTask) {
    TrayToolTip tip;
    EXPECT_EQ(tip.update(1, "", ""), "Kelvaro Ver 2.0\n任务一：未设置");
    EXPECT_EQ(tip.update(1, "重启", ""), "Kelvaro Ver 2.0\n任务一：重启");
    EXPECT_FALSE(tip.update(1, "重启", ""));
}

// Every text a rehearsal's tooltip takes keeps saying so, whatever task or time it shows.
TEST(TrayToolTipTest, ARehearsalKeepsItsMarkInEveryText) {
    TrayToolTip tip(true);
    const std::string mark = "Kelvaro Ver 2.0（演习：关机等操作只提示，不执行）\n";
    EXPECT_EQ(TrayToolTipFirstLine(true) + "\n", mark);
    EXPECT_EQ(*tip.update(1, "重启", "00:10:00"), mark + "任务一：重启\n剩余时间：0时10分");
    EXPECT_EQ(*tip.update(2, "重启", "1天，00:00:00"), mark + "任务二：重启\n剩余时间：1天0时00分");
    EXPECT_EQ(*tip.update(2, "重启", ""), mark + "任务二：重启");
}

}  // namespace
}  // namespace kelvaro
