/*
 * Turns the panel's time-left text into the tray tooltip, shown to the minute. TrayToolTip::update
 * keeps a key made of the task, the action and the time without its seconds, and returns new text
 * only when that key changes. secondsToNextMinute tells the caller how long until that key next
 * changes.
 */
#include "core/app/TrayToolTip.h"

#include <charconv>

#include "core/shared/Task.h"
#include "core/shared/TaskKinds.h"
#include "translation/Translation.h"

namespace kelvaro {

namespace {

constexpr const char* kHint = "Kelvaro Ver 2.0";
constexpr const char* kRehearsalHint = N_("（演习：关机等操作只提示，不执行）");

// Reads the digits at the start and stops at the first other character, so "05:30" gives 5. The
// result stays 0 when there are no digits.
int leadingNumber(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// "[N天，]hh:mm:ss" without its seconds, the minute being the finest step shown.
std::string withoutSeconds(const std::string& timeLeft) {
    // Drops everything from the last colon on, so "02:03:04" becomes "02:03". Text with no colon
    // is returned unchanged.
    const auto colon = timeLeft.rfind(':');
    return colon == std::string::npos ? timeLeft : timeLeft.substr(0, colon);
}

// The days part, when the translated days mark is found, is kept with its number. "02:03:04" then
// gives hour 2, unpadded, and minute 3, padded to "03", each followed by its translated unit word.
std::string minutesText(const std::string& timeLeft) {
    std::string_view rest = timeLeft;
    std::string days;
    const std::string daysMark = tr("天，");  // as the time left is written
    if (const auto mark = rest.find(daysMark); mark != std::string_view::npos) {
        days = std::string(rest.substr(0, mark)) + tr("天");
        rest.remove_prefix(mark + daysMark.size());
    }
    const auto colon = rest.find(':');
    const int hours = leadingNumber(rest);
    const int minutes = colon == std::string_view::npos ? 0 : leadingNumber(rest.substr(colon + 1));
    return days + std::to_string(hours) + tr("时") + (minutes < 10 ? "0" : "") +
           std::to_string(minutes) + tr("分");
}

}  // namespace

// The countdown's seconds plus one: "00:10:05" gives 6, and a seconds field of 00 gives 1.
std::optional<int> secondsToNextMinute(const std::string& timeLeft) {
    const auto colon = timeLeft.rfind(':');
    if (colon == std::string::npos) return std::nullopt;
    return leadingNumber(std::string_view(timeLeft).substr(colon + 1)) + 1;
}

std::string TrayToolTipFirstLine(bool rehearsal) {
    return std::string(kHint) + (rehearsal ? tr(kRehearsalHint) : "");
}

std::string TrayToolTipText(int task, const std::string& actionWord, const std::string& timeLeft,
                            bool rehearsal) {
    std::string text = TrayToolTipFirstLine(rehearsal) + "\n" + taskName(taskFromNumber(task)) +
                       tr("：") + (actionWord.empty() ? taskModeWord(TaskMode::None) : actionWord);
    if (!timeLeft.empty()) text += tr("\n剩余时间：") + minutesText(timeLeft);
    return text;
}

std::optional<std::string> TrayToolTip::update(int task, const std::string& actionWord,
                                               const std::string& timeLeft) {
    // The seconds are left out of the key, so ticks within one shown minute produce the same key.
    std::string shown = std::to_string(task) + "|" + actionWord + "|" + withoutSeconds(timeLeft);
    // On the first call shown_ is still empty, so text is always returned then.
    if (shown == shown_) return std::nullopt;
    shown_ = std::move(shown);
    return TrayToolTipText(task, actionWord, timeLeft, rehearsal_);
}

}  // namespace kelvaro
