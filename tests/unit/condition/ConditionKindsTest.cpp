/*
 * Checks each condition kind's stored code, key and default threshold, the minutes each kind
 * accepts, and the Chinese phrases and measured-value texts shown for it.
 */
#include "core/condition/ConditionKinds.h"

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

// Codes 1 to 4 name the four kinds. Every other code, here 0, 5 and -1, reads as Other, whose own
// code is -1 and whose key is "none". Only the network and processor kinds have a default
// threshold, 20 and 10.
TEST(ConditionKinds, StoredCodesAndTheirNames) {
    const struct {
        int code;
        ConditionKind kind;
        const char* key;
        int threshold;
    } cases[] = {
        {1, ConditionKind::NoInput, "idle", 0},
        {2, ConditionKind::ProgramEnded, "program", 0},
        {3, ConditionKind::NetworkQuiet, "network", 20},
        {4, ConditionKind::ProcessorQuiet, "processor", 10},
        {0, ConditionKind::Other, "none", 0},
        {5, ConditionKind::Other, "none", 0},
        {-1, ConditionKind::Other, "none", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(conditionKindFromCode(c.code), c.kind);
        EXPECT_STREQ(conditionKindKey(c.kind), c.key);
        EXPECT_EQ(defaultConditionThreshold(c.kind), c.threshold);
    }
    EXPECT_EQ(conditionKindCode(ConditionKind::ProcessorQuiet), 4);
    EXPECT_EQ(conditionKindCode(ConditionKind::Other), -1);
}

// The no-input kind takes 1 to 999 minutes. A program's end also takes 0 but no negative number,
// while network quiet refuses 0.
TEST(ConditionKinds, MinutesInRangeForTheKind) {
    const struct {
        ConditionKind kind;
        int minutes;
        bool valid;
    } cases[] = {
        {ConditionKind::NoInput, 0, false},       {ConditionKind::NoInput, 1, true},
        {ConditionKind::NoInput, 999, true},      {ConditionKind::NoInput, 1000, false},
        {ConditionKind::ProgramEnded, 0, true},   {ConditionKind::ProgramEnded, -1, false},
        {ConditionKind::ProgramEnded, 999, true}, {ConditionKind::NetworkQuiet, 0, false},
        {ConditionKind::ProcessorQuiet, 999, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(conditionMinutesValid(c.kind, c.minutes), c.valid)
            << conditionKindKey(c.kind) << " " << c.minutes;
}

TEST(ConditionKinds, StatusLinePhrases) {
    const struct {
        ConditionSettings settings;
        const char* phrase;
        const char* name;
    } cases[] = {
        {{ConditionKind::NoInput, 20, "", 0}, "无人使用 20 分钟后", "无人使用"},
        {{ConditionKind::ProgramEnded, 0, "ffmpeg", 0}, "ffmpeg 结束后", "ffmpeg 结束"},
        {{ConditionKind::ProgramEnded, 5, "setup.exe", 0}, "setup.exe 结束 5 分钟后",
         "setup.exe 结束"},
        {{ConditionKind::NetworkQuiet, 10, "", 20}, "网络空闲（低于 20 KB/s）10 分钟后",
         "网络空闲（低于 20 KB/s）"},
        {{ConditionKind::ProcessorQuiet, 10, "", 10}, "处理器空闲（低于 10%）10 分钟后",
         "处理器空闲（低于 10%）"},
        {{ConditionKind::Other, 10, "", 10}, "条件未设置", "条件未设置"},
    };
    // The phrase adds the wait in minutes to the name, and leaves it out for a program's end with
    // 0 minutes. The threshold is part of the name, and Other reads the same unset text for both.
    for (const auto& c : cases) {
        EXPECT_EQ(conditionPhrase(c.settings), c.phrase);
        EXPECT_EQ(conditionName(c.settings), c.name);
    }
}

TEST(ConditionKinds, MeasuredValues) {
    const struct {
        ConditionKind kind;
        std::optional<double> value;
        const char* text;
    } cases[] = {
        {ConditionKind::NoInput, 185.7, "已 3 分 05 秒无输入"},
        {ConditionKind::NoInput, 0.0, "已 0 分 00 秒无输入"},
        {ConditionKind::NoInput, 60000.0, "已 1000 分 00 秒无输入"},
        {ConditionKind::ProgramEnded, 2.0, "运行中"},
        {ConditionKind::ProgramEnded, 0.0, "已结束"},
        {ConditionKind::NetworkQuiet, 12.46, "12.5 KB/s"},
        {ConditionKind::NetworkQuiet, 0.0, "0.0 KB/s"},
        {ConditionKind::ProcessorQuiet, 7.4, "7%"},
        {ConditionKind::ProcessorQuiet, 99.6, "100%"},
        {ConditionKind::NetworkQuiet, std::nullopt, "正在测量"},
    };
    // Idle seconds show as minutes and two-digit seconds with the fraction dropped, so 185.7
    // becomes 3 分 05 秒. Network shows one decimal, 12.46 as 12.5; processor rounds to a whole
    // percent, 99.6 to 100; a missing value reads as measuring.
    for (const auto& c : cases) EXPECT_EQ(measuredText(c.kind, c.value), c.text);
}

}  // namespace
}  // namespace kelvaro
