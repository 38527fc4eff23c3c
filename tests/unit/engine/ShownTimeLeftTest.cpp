// The displayed task's time left after each tick, the same text the panel shows.
#include "EngineFixture.h"

namespace kelvaro {
namespace {

class ShownTimeLeftTest : public EngineFixture {};

TEST_F(ShownTimeLeftTest, EachModeGivesTheTimeLeftOfTheDisplayedTaskOnly) {
    struct Case {
        const char* name;
        std::string section;
        const char* left;
    };
    const Case cases[] = {
        {"daily", "TaskMode=1\nTaskMode1Time=12:30:00\n", "02:29:58"},
        {"weekly today", "TaskMode=2\nTaskMode2Mon=1\nTaskMode2MonTime=11:00:00\n", "00:59:58"},
        {"weekly in two days",
         "TaskMode=2\nTaskMode2Wed=1\nTaskMode2WedTime=09:00:00\n", "1天，22:59:58"},
        {"delay of 125 minutes", "TaskMode=3\nTaskMode3Time=125\n", "02:04:59"},
        {"one-time", "TaskMode=4\nTaskMode4Date=2024-1-1\nTaskMode4Time=10:05:00\n",
         "00:04:58"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("[Task1]\n" + c.section);
        clock.set(2024, 1, 1, 10, 0, 0, 500);  // a Monday
        engine.startButtonClick(TaskId::Task1);
        tickSeconds(1);
        EXPECT_EQ(engine.shownTimeLeft(), c.left);
        engine.taskSwitchChosen(TaskId::Task2);  // task 2 is not running: no time left to show
        tickSeconds(1);
        EXPECT_EQ(engine.shownTimeLeft(), "");
        engine.taskSwitchChosen(TaskId::Task1);
        engine.stopButtonClick(TaskId::Task1);
        tickSeconds(1);
        EXPECT_EQ(engine.shownTimeLeft(), "");
    }
}

// What the tray names for the displayed task: its action, or nothing while it has no mode.
TEST_F(ShownTimeLeftTest, AnUnsetTaskShowsNoActionWord) {
    const struct {
        const char* section;
        const char* word;
    } cases[] = {{"", ""},
                 {"RunOption=2\n", ""},
                 {"TaskMode=7\nRunOption=2\n", ""},
                 {"TaskMode=1\n", "关机"},
                 {"TaskMode=3\nRunOption=2\n", "重启"}};
    for (const auto& c : cases) {
        writeFile(std::string("[Task1]\n") + c.section);
        EXPECT_EQ(engine.shownActionWord(), c.word) << c.section;
    }
}

}  // namespace
}  // namespace kelvaro
