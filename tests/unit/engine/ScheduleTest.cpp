/*
 * Checks the schedule helpers on their own, with a fake clock, an in-memory config file and a
 * recording view but no engine. It covers digit padding, date and time text, time left to a time
 * of day or to a dated moment, the action word for each RunOption, the weekly day list with its
 * next slot, and the today marker. Each test builds its own inputs, so no state passes between
 * tests. The weekly tests pass BuildWeekList's result on to NextWeeklySlot and WeekSlot, which
 * both take that list as input.
 */
#include <gtest/gtest.h>

#include "core/engine/Schedule.h"
#include "core/time/TimeText.h"
#include "fakes/FakeClock.h"
#include "fakes/MemoryFileSystem.h"
#include "fakes/RecordingMainView.h"

namespace kelvaro {
namespace {

// Milliseconds default to 0, so a case is a whole second unless it names a fraction; fractions
// matter because the time-left helpers drop partial seconds.
DateTime at(int year, int month, int day, int hour, int minute, int second, int ms = 0) {
    return encodeDateTime({year, month, day, hour, minute, second, ms});
}

// Below 10 a leading zero is added; 100 and up keep every digit and -1 stays unpadded, so nothing
// is clipped to two characters.
TEST(ScheduleTest, TwoDigits) {
    const std::pair<int, const char*> cases[] = {{0, "00"},    {9, "09"},  {10, "10"},
                                                 {59, "59"},   {99, "99"}, {100, "100"},
                                                 {125, "125"}, {-1, "-1"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(TwoDigits(value), text) << value;
}

TEST(ScheduleTest, FormatTimeText) {
    struct Case {
        const char* date;
        const char* time;
        std::optional<std::string> text;
    };
    // A "0" date or time leaves that part out, and with both present they are joined by two
    // spaces. The date keeps unpadded month and day while the hour is padded (7:05:00 gives 07).
    // Hour 25, 30 February or a word give nullopt.
    const Case cases[] = {
        {"0", "7:05:00", "07时05分00秒"},
        {"0", "08:05:09", "08时05分09秒"},
        {"2024-12-31", "0", "2024年12月31日"},
        {"2024-3-7", "0", "2024年3月7日"},
        {"2024-3-7", "21:30:00", "2024年3月7日  21时30分00秒"},
        {"0", "25:00:00", std::nullopt},
        {"2024-2-30", "0", std::nullopt},
        {"2024-3-7", "later", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatTimeText(c.date, c.time), c.text) << c.date << c.time;
}

TEST(ScheduleTest, RemainingToTimeOfDayWrapsOverMidnightAndNeverGoesNegative) {
    struct Case {
        DateTime now;
        const char* left;
    };
    // The target is 08:00. From 07:59:58.300 there are 1.7 s left, shown as 00:00:01 because
    // partial seconds are dropped. At exactly 08:00 the result is zero, not a day; one millisecond
    // later it wraps to 23:59:59.999, shown as 23:59:59.
    const Case cases[] = {
        {at(2024, 1, 1, 10, 0, 0), "22:00:00"},       {at(2024, 1, 1, 7, 59, 58, 300), "00:00:01"},
        {at(2024, 1, 1, 7, 59, 59, 400), "00:00:00"}, {at(2024, 1, 1, 8, 0, 0), "00:00:00"},
        {at(2024, 1, 1, 8, 0, 0, 1), "23:59:59"},     {at(2024, 1, 1, 7, 54, 59, 500), "00:05:00"},
    };
    for (const auto& c : cases) {
        const FakeClock clock(c.now);
        EXPECT_EQ(RemainingToTimeOfDay(clock, encodeTime(8, 0, 0)), c.left)
            << formatDateTime(c.now);
    }
}

TEST(ScheduleTest, RemainingToMomentCountsWholeDays) {
    struct Case {
        DateTime now;
        DateTime date;
        DateTime time;
        const char* left;
    };
    const DateTime ten = at(2024, 1, 1, 10, 0, 0);
    // A day count appears only from 24 hours up: 10:00 on the 1st to 08:00 on the 3rd is 46 hours,
    // one day plus 22:00:00, while 08:00 on the 2nd is 22 hours with no day part. The last case
    // crosses midnight for five minutes.
    const Case cases[] = {
        {ten, encodeDate(2024, 1, 3), encodeTime(8, 0, 0), "1天，22:00:00"},
        {ten, encodeDate(2024, 1, 2), encodeTime(12, 0, 0), "1天，02:00:00"},
        {ten, encodeDate(2024, 1, 2), encodeTime(8, 0, 0), "22:00:00"},
        {ten, encodeDate(2024, 1, 1), encodeTime(12, 0, 0), "02:00:00"},
        {ten, encodeDate(2024, 1, 8), encodeTime(10, 0, 0), "7天，00:00:00"},
        {at(2024, 1, 1, 23, 58, 0), encodeDate(2024, 1, 2), encodeTime(0, 3, 0), "00:05:00"},
    };
    for (const auto& c : cases) {
        const FakeClock clock(c.now);
        EXPECT_EQ(RemainingToMoment(clock, c.date, c.time), c.left) << c.left;
    }
}

TEST(ScheduleTest, GetActionWord) {
    MemoryFileSystem fs;
    ConfigFile config(fs, "/app/ShutDown.Dat");
    EXPECT_EQ(GetActionWord(config, TaskId::Task1), "关机");  // no file: default 1
    // Options 4, 7, 11 and a non-number fall back to option 1's word; 1 to 3, 5, 6 and 8 to 10
    // each have their own.
    const std::pair<const char*, const char*> cases[] = {
        {"1", "关机"}, {"2", "重启"}, {"3", "注销"}, {"4", "关机"},
        {"5", "运行"}, {"6", "提示"}, {"7", "关机"}, {"x", "关机"},
        {"8", "睡眠"}, {"9", "休眠"}, {"10", "锁定"}, {"11", "关机"}};
    for (const auto& [option, word] : cases) {
        fs.setFile("/app/ShutDown.Dat", std::string("[Task1]\nRunOption=") + option + "\n");
        EXPECT_EQ(GetActionWord(config, TaskId::Task1), word) << option;
    }
}

// 2024-01-07 is a Sunday, so 2024-01-07 + (weekday - 1) falls on that weekday.
DateTime onWeekday(int weekday, int hour, int minute, int second) {
    // Weekdays run 1 for Sunday to 7 for Saturday, the same numbering the week list stores.
    return at(2024, 1, 6 + weekday, hour, minute, second);
}

TEST(ScheduleTest, WeekListsAndNextSlots) {
    struct Case {
        const char* name;
        const char* days;  // stored flags, Sun..Sat
        DateTime now;
        std::vector<int> list;
        int todayPosition;
        std::string label;
        int dayOffset;
        std::string left;
    };
    // The list holds the on days in week order, with today slotted in when it is off: Mon and Fri
    // on a Wednesday give {2, 4, 6}, today at position 2. An on today is not added twice, and with
    // no day on the list is today alone, its slot a week ahead. A slot equal to now counts as
    // passed, and after the last on day the next slot wraps into the following week.
    const Case cases[] = {
        {"Mon+Fri on a Wednesday",
         "0100010",
         onWeekday(4, 10, 0, 0),
         {2, 4, 6},
         2,
         "星期五 08:00:00",
         2,
         "1天，22:00:00"},
        {"Mon+Fri on a Saturday",
         "0100010",
         onWeekday(7, 10, 0, 0),
         {2, 6, 7},
         3,
         "下星期一 08:00:00",
         2,
         "1天，22:00:00"},
        {"Mon+Fri on a Sunday",
         "0100010",
         onWeekday(1, 10, 0, 0),
         {1, 2, 6},
         1,
         "星期一 08:00:00",
         1,
         "22:00:00"},
        {"Tuesday only, after its time",
         "0010000",
         onWeekday(3, 10, 0, 0),
         {3},
         1,
         "下星期二 08:00:00",
         7,
         "6天，22:00:00"},
        {"today on, still ahead",
         "0010000",
         onWeekday(3, 7, 0, 0),
         {3},
         1,
         "今日 08:00:00",
         0,
         "01:00:00"},
        {"today on, exactly now: passed",
         "0010000",
         onWeekday(3, 8, 0, 0),
         {3},
         1,
         "下星期二 08:00:00",
         7,
         "7天，00:00:00"},
        {"no day on",
         "0000000",
         onWeekday(5, 7, 0, 0),
         {5},
         1,
         "下星期四 08:00:00",
         7,
         "7天，01:00:00"},
    };
    static const char* const kKeys[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryFileSystem fs;
        std::string ini = "[Task2]\n";
        for (int day = 0; day < 7; ++day)
            ini += std::string("TaskMode2") + kKeys[day] + "=" + c.days[day] + "\nTaskMode2" +
                   kKeys[day] + "Time=08:00:00\n";
        fs.setFile("/app/ShutDown.Dat", ini);
        ConfigFile config(fs, "/app/ShutDown.Dat");
        const FakeClock clock(c.now);
        const WeekList list = BuildWeekList(config, clock, TaskId::Task2);
        // days is read from index 1; positions count+1 to 7 must hold 0.
        EXPECT_EQ(std::vector<int>(list.days.begin() + 1, list.days.begin() + 1 + list.count),
                  c.list);
        for (int position = list.count + 1; position <= 7; ++position)
            EXPECT_EQ(list.days[position], 0);
        EXPECT_EQ(list.todayPosition, c.todayPosition);
        const WeeklySlot slot = NextWeeklySlot(config, clock, TaskId::Task2, list);
        EXPECT_EQ(slot.label, c.label);
        EXPECT_EQ(slot.dayOffset, c.dayOffset);
        // A today slot is measured to its time of day, any other to today's date plus its day
        // offset.
        const std::string left =
            slot.today ? RemainingToTimeOfDay(clock, slot.time)
                       : RemainingToMoment(clock, dateOf(c.now) + slot.dayOffset, slot.time);
        EXPECT_EQ(left, c.left);
    }
}

TEST(ScheduleTest, WeekSlotKindsAndAnUnreadableSlotTime) {
    MemoryFileSystem fs;
    fs.setFile("/app/ShutDown.Dat",
               "[Task1]\nTaskMode2Mon=1\nTaskMode2MonTime=7:05\n"
               "TaskMode2Wed=2\nTaskMode2FriTime=soon\nTaskMode2Fri=1\n");
    ConfigFile config(fs, "/app/ShutDown.Dat");
    const FakeClock monday(onWeekday(2, 6, 0, 0));
    WeekList list = BuildWeekList(config, monday, TaskId::Task1);
    EXPECT_EQ(list.count, 2);  // Wednesday's 2 is not "on"
    // WeekSlot returns the stored text as it is, so 7:05 stays unpadded; a position past count
    // gives an empty string.
    EXPECT_EQ(WeekSlot(config, list, 1, SlotKind::Time, TaskId::Task1), "7:05");
    EXPECT_EQ(WeekSlot(config, list, 1, SlotKind::Name, TaskId::Task1), "星期一");
    EXPECT_EQ(WeekSlot(config, list, 1, SlotKind::Flag, TaskId::Task1), "1");
    EXPECT_EQ(WeekSlot(config, list, 3, SlotKind::Name, TaskId::Task1), "");
    // At 06:00 Monday's 7:05 is still ahead, so nothing throws although Friday's time cannot be
    // read.
    EXPECT_EQ(NextWeeklySlot(config, monday, TaskId::Task1, list).label, "今日 7:05");

    const FakeClock mondayEvening(onWeekday(2, 20, 0, 0));
    list = BuildWeekList(config, mondayEvening, TaskId::Task1);
    // By 20:00 Monday's slot has passed and the next is Friday, whose time text cannot be parsed;
    // NextWeeklySlot throws BadStoredValue with the key and raw text.
    try {
        NextWeeklySlot(config, mondayEvening, TaskId::Task1, list);
        FAIL() << "an unreadable time must not pass";
    } catch (const BadStoredValue& bad) {
        EXPECT_EQ(bad.key, "TaskMode2FriTime");
        EXPECT_EQ(bad.text, "soon");
    }
}

TEST(ScheduleTest, TodayMarkerStandsInTodaysRow) {
    struct Case {
        int weekday;
        const char* flag;
        int displayed;
        bool enShown;
        bool disShown;
        int left;
        int top;
    };
    // Sunday to Wednesday sit at left 123, Thursday to Saturday at 259 with the top starting again
    // at 20. With displayed 0 neither marker shows and the hint stays empty.
    const Case cases[] = {
        {1, "1", 1, true, false, 123, 20}, {4, "0", 1, false, true, 123, 108},
        {5, "1", 1, true, false, 259, 20}, {7, "0", 1, false, true, 259, 79},
        {3, "1", 0, false, false, 0, 0},
    };
    static const char* const kKeys[] = {"", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weekday);
        MemoryFileSystem fs;
        fs.setFile("/app/ShutDown.Dat",
                   std::string("[Task1]\nTaskMode2") + kKeys[c.weekday] + "=" + c.flag + "\n");
        ConfigFile config(fs, "/app/ShutDown.Dat");
        RecordingMainView view;
        const FakeClock clock(onWeekday(c.weekday, 9, 15, 2));
        ShowTodayMarker(config, clock, view, TaskId::Task1, c.displayed, encodeTime(9, 15, 2));
        const TodayMarker shown = c.enShown ? TodayMarker::TodayOn : TodayMarker::TodayOff;
        EXPECT_EQ(view.markers[TodayMarker::TodayOn].shown, c.enShown);
        EXPECT_EQ(view.markers[TodayMarker::TodayOff].shown, c.disShown);
        if (c.displayed == 1) {
            EXPECT_EQ(view.markers[shown].left, c.left);
            EXPECT_EQ(view.markers[shown].top, c.top);
        } else {
            EXPECT_EQ(view.markerHint, "");
        }
    }
    // Without any file the hint is still written: weekday and time joined by a carriage return.
    MemoryFileSystem fs;
    ConfigFile config(fs, "/app/ShutDown.Dat");
    RecordingMainView view;
    ShowTodayMarker(config, FakeClock(onWeekday(1, 9, 15, 2)), view, TaskId::Task1, 1,
                    encodeTime(9, 15, 2));
    EXPECT_EQ(view.markerHint, "今天是星期日\r现在时间09时15分02秒");
}

}  // namespace
}  // namespace kelvaro
