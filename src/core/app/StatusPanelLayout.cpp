/*
 * Lays out the status panel's fixed items for its five modes, numbered 1 (daily) to 5 (condition),
 * as one list in which each item carries its mode, kind, label, starting text and rectangle.
 * buildItems appends each mode's items in mode order, and StatusPanelItems builds that list once,
 * on its first call, and hands out a view of it. panelLabelName and modeBoxName turn a label or a
 * mode number into its name by indexing fixed arrays. Text items carry no label, while Label,
 * Digits and BigState items do.
 */
#include "core/app/StatusPanelLayout.h"
#include "translation/Translation.h"

#include <vector>

namespace kelvaro {

namespace {

using Kind = PanelItemKind;
using L = PanelLabel;

// The hours, minutes and seconds of a countdown with their colons, from `left`.
void addCountdown(std::vector<PanelItem>& items, int mode, int left, int top,
                  std::initializer_list<PanelLabel> digits) {
    // Groups are placed left to right with a colon before each group but the first. Three labels
    // give five items (hours, colon, minutes, colon, seconds), and two labels give three.
    int x = left;
    bool first = true;
    for (PanelLabel label : digits) {
        if (!first) {
            items.push_back({mode, Kind::Colon, {}, ":", {x, top, kColonWidth, kDigitHeight}});
            x += kColonWidth;
        }
        // Each digit group starts out showing "00".
        items.push_back({mode, Kind::Digits, label, "00", {x, top, kDigitWidth, kDigitHeight}});
        x += kDigitWidth;
        first = false;
    }
}

void addDaily(std::vector<PanelItem>& items) {
    // The texts below are marked with N_ and are not translated here.
    addCountdown(items, 1, 14, 50, {L::DailyHours, L::DailyMinutes, L::DailySeconds});
    items.insert(items.end(), {
        {1, Kind::Text, {}, N_("现在时间："), {290, 30, 72, 20}},
        {1, Kind::Label, L::DailyNow, "", {362, 30, 210, 20}},
        {1, Kind::Text, {}, N_("每天的"), {290, 62, 44, 20}},
        {1, Kind::Label, L::DailyTime, "", {336, 62, 70, 20}},
        {1, Kind::Label, L::DailyAction, "", {410, 62, 80, 20}},
        {1, Kind::Text, {}, N_("剩余时间："), {290, 94, 72, 20}},
        {1, Kind::Label, L::DailyTimeLeft, "", {362, 94, 210, 20}},
    });
}

// Two columns of weekdays, their rows in line with the today marker's places.
void addWeekly(std::vector<PanelItem>& items) {
    const char* names[] = {N_("星期日："), N_("星期一："), N_("星期二："), N_("星期三："),
                           N_("星期四："), N_("星期五："), N_("星期六：")};
    const int rowTop[] = {20, 50, 79, 108};
    for (int day = 0; day < 7; ++day) {
        // Days 0 to 3 (Sunday to Wednesday) go in the left column and days 4 to 6 in the right.
        // Taking day % 4 puts Thursday on Sunday's row. Each top is one pixel above its rowTop
        // entry, so Wednesday's is 107.
        const int left = day < 4 ? 8 : 144;
        const int top = rowTop[day % 4] - 1;
        // The name and time labels are found by their offset from sunlabel and suntime, so
        // PanelLabel must keep Sunday to Saturday contiguous and in order in both runs.
        const auto name = static_cast<PanelLabel>(static_cast<int>(L::sunlabel) + day);
        const auto time = static_cast<PanelLabel>(static_cast<int>(L::suntime) + day);
        items.push_back({2, Kind::Label, name, names[day], {left, top, 56, 18}});
        items.push_back({2, Kind::Label, time, "00:00:00", {left + 56, top, 58, 18}});
    }
    // The weekly countdown shows only minutes and seconds.
    addCountdown(items, 2, 330, 14, {L::WeeklyMinutes, L::WeeklySeconds});
    items.insert(items.end(), {
        {2, Kind::Text, {}, N_("最近一次任务："), {290, 96, 98, 20}},
        {2, Kind::Label, L::WeeklyNextTime, "", {388, 96, 190, 20}},
        {2, Kind::Text, {}, N_("剩余时间："), {290, 124, 72, 20}},
        {2, Kind::Label, L::WeeklyTimeLeft, "", {362, 124, 216, 20}},
    });
}

void addDelay(std::vector<PanelItem>& items) {
    // The delay mode shows a big state word beside a countdown of minutes and seconds.
    items.push_back({3, Kind::BigState, L::DelayState, N_("延时"), {120, 56, 120, 56}});
    addCountdown(items, 3, 260, 56, {L::DelayMinutes, L::DelaySeconds});
}

void addOneTime(std::vector<PanelItem>& items) {
    addCountdown(items, 4, 14, 50, {L::OnceHours, L::OnceMinutes, L::OnceSeconds});
    items.insert(items.end(), {
        {4, Kind::Label, L::OnceSummary, "", {290, 20, 284, 20}},
        {4, Kind::Text, {}, N_("现在时间："), {290, 50, 72, 20}},
        {4, Kind::Label, L::OnceNow, "", {362, 50, 212, 20}},
        {4, Kind::Text, {}, N_("定时时间："), {290, 80, 72, 20}},
        {4, Kind::Label, L::OnceTime, "", {362, 80, 212, 20}},
        {4, Kind::Text, {}, N_("剩余时间："), {290, 110, 72, 20}},
        {4, Kind::Label, L::OnceTimeLeft, "", {362, 110, 212, 20}},
    });
}

// Like the one-time box: the time left in big digits, what is watched and measured beside.
void addCondition(std::vector<PanelItem>& items) {
    addCountdown(items, 5, 14, 50,
                 {L::ConditionHours, L::ConditionMinutes, L::ConditionSeconds});
    items.insert(items.end(), {
        {5, Kind::Label, L::ConditionSummary, "", {290, 20, 284, 20}},
        {5, Kind::Text, {}, N_("触发条件："), {290, 50, 72, 20}},
        {5, Kind::Label, L::ConditionName, "", {362, 50, 212, 20}},
        {5, Kind::Text, {}, N_("当前测量："), {290, 80, 72, 20}},
        {5, Kind::Label, L::ConditionMeasured, "", {362, 80, 212, 20}},
        {5, Kind::Text, {}, N_("剩余时间："), {290, 110, 72, 20}},
        {5, Kind::Label, L::ConditionTimeLeft, "", {362, 110, 212, 20}},
    });
}

std::vector<PanelItem> buildItems() {
    std::vector<PanelItem> items;
    addDaily(items);
    addWeekly(items);
    addDelay(items);
    addOneTime(items);
    addCondition(items);
    return items;
}

constexpr const char* kLabelNames[] = {
    "DailyHours",    "DailyMinutes",  "DailySeconds",   "DailyNow",      "DailyTime",
    "DailyAction",   "DailyTimeLeft", "sunlabel",       "monlabel",      "tuelabel",
    "wedlabel",      "thulabel",      "frilabel",       "satlabel",      "suntime",
    "montime",       "tuetime",       "wedtime",        "thutime",       "fritime",
    "sattime",       "WeeklyNextTime", "WeeklyTimeLeft", "WeeklyMinutes", "WeeklySeconds",
    "DelayState",    "DelayMinutes",  "DelaySeconds",   "OnceHours",     "OnceMinutes",
    "OnceSeconds",   "OnceNow",       "OnceTime",       "OnceTimeLeft",  "OnceSummary",
    "ConditionHours", "ConditionMinutes", "ConditionSeconds", "ConditionSummary",
    "ConditionName", "ConditionMeasured", "ConditionTimeLeft",
};

}  // namespace

std::span<const PanelItem> StatusPanelItems() {
    // The vector is built once, on the first call. The span points into this static vector, which
    // lives until the program ends.
    static const std::vector<PanelItem> items = buildItems();
    return items;
}

const char* panelLabelName(PanelLabel label) {
    // The array is indexed by the label's value, so kLabelNames must list one name per PanelLabel
    // value, in the enum's order.
    return kLabelNames[static_cast<int>(label)];
}

const char* modeBoxName(int mode) {
    static const char* const names[] = {"DailyBox", "WeeklyBox", "DelayBox", "OnceBox",
                                        "ConditionBox"};
    // The mode must be 1 to 5, as in the items; for example, 1 picks DailyBox.
    return names[mode - 1];
}

}  // namespace kelvaro
