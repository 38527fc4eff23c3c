// What the task dialog writes when applied, and which settings it refuses to apply.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "core/config/Scramble.h"
#include "unit/settings/tasksettings/TaskSettingsFixture.h"

namespace kelvaro {
namespace {

// log lists the mode's keys in write order along with the stops; the keys also fill the middle of
// the expected file, with the stops filtered out.
struct ApplyCase {
    const char* name;
    int mode;
    bool running;
    std::vector<std::string> log;
};

// Every key in the order the dialog sets it, all in one atomic write: a crash during the
// apply leaves the old settings or the new ones, never half of them. The stops come first.
TEST_F(TaskSettingsTest, ApplyWritesTheKeysInOrderInOneWriteAndStopsTheTask) {
    // Written before the mode's keys and matching the page 2, action 3 and close mode 2 set below;
    // tail follows the mode's keys, with TimeBeforeTip taken from the tip 9.
    const std::vector<std::string> head = {"TaskSetMode=2", "RunOption=3", "ShutOption=2"};
    const std::vector<std::string> tail = {"MSGOption=1", "TimeBeforeTip=9"};
    // Sunday comes first, with each day's flag before its time; only Monday is checked below, so
    // only TaskMode2Mon is 1.
    const std::vector<std::string> weekly = {"TaskMode=2",
                                             "TaskMode2Sun=0",
                                             "TaskMode2SunTime=08:00:00",
                                             "TaskMode2Mon=1",
                                             "TaskMode2MonTime=08:00:00",
                                             "TaskMode2Tue=0",
                                             "TaskMode2TueTime=08:00:00",
                                             "TaskMode2Wed=0",
                                             "TaskMode2WedTime=08:00:00",
                                             "TaskMode2Thu=0",
                                             "TaskMode2ThuTime=08:00:00",
                                             "TaskMode2Fri=0",
                                             "TaskMode2FriTime=08:00:00",
                                             "TaskMode2Sat=0",
                                             "TaskMode2SatTime=08:00:00",
                                             "stop Task1"};
    const ApplyCase cases[] = {
        {"daily", 1, false, {"TaskMode=1", "TaskMode1Time=22:00:00", "stop Task1"}},
        {"weekly", 2, false, weekly},
        {"delay", 3, false, {"TaskMode=3", "TaskMode3Time=15", "SavRunState=1", "stop Task1"}},
        {"one-time",
         4,
         false,
         {"TaskMode=4", "TaskMode4Date=2026-12-14", "TaskMode4Time=09:05:00", "stop Task1"}},
        {"running daily", 1, true, {"TaskMode=1", "TaskMode1Time=22:00:00", "stop Task1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store("[Task1]\nRunState=1\n");
        open();
        // Every field is filled in every case, so a mode that writes only its own keys shows that
        // the other modes' fields are skipped.
        view.page = 2;
        view.mode = c.mode;
        view.daily = at("22:00:00");
        view.days = {false, true, false, false, false, false, false};
        view.dayTimes.fill(at("08:00:00"));
        view.delay = "15";
        view.saveState = true;
        view.date = *parseDate("2026-12-14");
        view.time = at("09:05:00");
        view.action = 3;
        view.closeMode = 2;
        view.tip = "9";
        // Only the last case marks the task running, and its log gains one more stop before the
        // usual one.
        tasks.running[1] = c.running;
        // Drops what open() logged, so only the apply's stops and writes are compared.
        files.log.clear();

        settings.apply();

        // New keys follow the existing RunState line in the order they are written.
        std::vector<std::string> lines = {"[Task1]", "RunState=1"};
        lines.insert(lines.end(), head.begin(), head.end());
        std::copy_if(c.log.begin(), c.log.end(), std::back_inserter(lines),
                     [](const std::string& entry) { return !entry.starts_with("stop "); });
        lines.insert(lines.end(), tail.begin(), tail.end());
        EXPECT_EQ(linesOf(*files.content(kPath)), lines);
        // The log has one entry per write, holding its last new line, so a single TimeBeforeTip
        // entry after the stops proves the whole apply was one write made after stopping.
        std::vector<std::string> log;
        if (c.running) log.push_back("stop Task1");
        log.push_back("stop Task1");
        log.push_back(tail.back());  // the one write, its last new line
        EXPECT_EQ(files.log, log);
        EXPECT_FALSE(view.applyEnabled);
        EXPECT_EQ(view.preview, "系统将在9分钟后注销，请保存好您的工作数据。");
        EXPECT_EQ(value("RunState"), "1") << "the stand-in stop leaves RunState to the engine";
    }
}

// Apply writes only the chosen mode's keys, so switching to daily leaves every weekly key as
// stored; the memo was not marked edited, so MSGText keeps its old text.
TEST_F(TaskSettingsTest, WeeklyToDailyLeavesTheWeeklyKeysAndTheOwnMessage) {
    std::string weekly = "[Task1]\nTaskMode=2\nMSGText=" + ScrambleText("旧") + "\n";
    for (const char* day : {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}) {
        weekly += std::string("TaskMode2") + day + "=1\nTaskMode2" + day + "Time=06:15:00\n";
    }
    store(weekly);
    open();
    view.mode = 1;
    view.memo = {"新"};
    settings.apply();
    EXPECT_EQ(value("TaskMode"), "1");
    EXPECT_EQ(UnscrambleText(value("MSGText")), "旧") << "default message chosen";
    for (const char* day : {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}) {
        EXPECT_EQ(value(std::string("TaskMode2") + day), "1");
        EXPECT_EQ(value(std::string("TaskMode2") + day + "Time"), "06:15:00");
    }
}

TEST_F(TaskSettingsTest, OwnMessageIsStoredScrambledWithCrLf) {
    const std::vector<std::vector<std::string>> memos = {{"第一行", "second"}, {}};
    // The empty memo case stores the scrambled join of no lines.
    for (const auto& memo : memos) {
        store("[Task1]\n");
        open();
        view.memo = memo;
        settings.ownMessageEdited();
        settings.apply();
        EXPECT_EQ(value("MSGOption"), "2");
        EXPECT_EQ(value("MSGText"), ScrambleText(joinMemoLines(memo)));
    }
    // Lines are joined with CR LF between them and none after the last.
    EXPECT_EQ(joinMemoLines({"第一行", "second"}), "第一行\r\nsecond");
}

struct RefusalCase {
    const char* name;
    int mode;
    DateTime moment;  // one-time date and time entered
    bool anyDay;
    const char* message;  // empty: accepted
};

// DateTime counts days, so 1.0 / 86400 is one second. The entered moment must lie after the clock:
// with the clock 250 ms into 09:30:00, 09:30:00 itself is refused and 09:30:01 is accepted. The
// days only matter in weekly mode, and the moment only in one-time mode.
TEST_F(TaskSettingsTest, OnlyPastOneTimeMomentsAndWeeksWithoutDaysAreRefused) {
    const DateTime now = *parseDateTime("2026-12-13 09:30:00");  // the clock is 250 ms on
    const char* past = "您输入的日期时间小于当前系统日期时间，请正确输入！";
    const char* noDay = "您至少要选择一天！";
    const RefusalCase cases[] = {
        {"one-time, current second", 4, now, true, past},
        {"one-time, a second ago", 4, now - 1.0 / 86400, true, past},
        {"one-time, next second", 4, now + 1.0 / 86400, true, ""},
        {"one-time, a minute on", 4, now + 60.0 / 86400, false, ""},
        {"weekly, no day", 2, now, false, noDay},
        {"weekly, one day", 2, now, true, ""},
        {"daily, past and no day", 1, now - 1, false, ""},
        {"delay, past and no day", 3, now - 1, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store("[Task1]\nTaskSetMode=3\n");
        open();
        messages.shown.clear();
        view.mode = c.mode;
        view.date = dateOf(c.moment);
        view.time = timeOf(c.moment);
        // Only index 4, Thursday, is ever checked.
        view.days = {false, false, false, false, c.anyDay, false, false};
        view.closes = 0;
        files.log.clear();

        // confirm applies the settings and closes the dialog only if the apply passes.
        settings.confirm();

        const bool refused = *c.message != '\0';
        EXPECT_EQ(settings.applyPassed(), refused ? 0 : 1);
        EXPECT_EQ(view.closes, refused ? 0 : 1);
        // A refusal shows one error box, writes nothing, stops nothing, returns to page 1 and
        // keeps Apply enabled.
        if (refused) {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, c.message);
            EXPECT_EQ(messages.shown[0].look.caption, "发生了一个错误");
            EXPECT_EQ(messages.shown[0].look.textColor, colors::kGreen);
            EXPECT_TRUE(files.log.empty()) << "nothing written, no stop";
            EXPECT_EQ(view.page, 1);
            EXPECT_TRUE(view.applyEnabled);
        } else {
            EXPECT_TRUE(messages.shown.empty());
            EXPECT_EQ(value("TaskSetMode"), "3");
        }
    }
}

// The moment is one minute after the clock. The date is written without leading zeros, as
// 2007-6-7, and the time as hh:mm:ss, as 09:05:00.
TEST_F(TaskSettingsTest, OneTimeMomentIsWrittenInTheFileFormats) {
    clock.set(2007, 6, 7, 9, 4, 0);
    open();
    view.mode = 4;
    settings.onceChosen();
    view.date = *parseDate("2007-6-7");
    view.time = at("9:05");
    settings.apply();
    EXPECT_EQ(value("TaskMode4Date"), "2007-6-7");
    EXPECT_EQ(value("TaskMode4Time"), "09:05:00");
}

// setOnceTimeToNow takes the clock's moment; 1 ms later that moment is no longer after the clock,
// so the apply is refused.
TEST_F(TaskSettingsTest, TakingTheCurrentMomentThenApplyingAtOnceIsRefused) {
    open();
    view.mode = 4;
    settings.onceChosen();
    settings.setOnceTimeToNow();
    clock.advanceMs(1);
    settings.apply();
    EXPECT_EQ(settings.applyPassed(), 0);
}

}  // namespace
}  // namespace kelvaro
