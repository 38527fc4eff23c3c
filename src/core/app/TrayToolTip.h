#pragma once
// The tray icon's tooltip: the program, the task the panel shows, its action and the time
// left to the minute. It changes once a minute at most, so a hidden window costs nothing
// between the minutes.
#include <optional>
#include <string>

namespace kelvaro {

// `timeLeft` is "[N天，]hh:mm:ss" as the panel shows it, or empty while the task is not
// running (then the tooltip has no time line). An empty `actionWord` is a task that is not
// set: it names no action, the tooltip says "未设置". A rehearsal says so in the first line.
std::string TrayToolTipText(int task, const std::string& actionWord, const std::string& timeLeft,
                            bool rehearsal = false);
// Seconds until a time left counting down from `timeLeft` shows another minute; none when
// it is empty.
std::optional<int> secondsToNextMinute(const std::string& timeLeft);
// The program's name, and that it rehearses; the whole tooltip before the first tick.
std::string TrayToolTipFirstLine(bool rehearsal);

class TrayToolTip {
public:
    explicit TrayToolTip(bool rehearsal = false) : rehearsal_(rehearsal) {}
    // The new text when the task, its action or the minute shown has changed since the last
    // call; nullopt otherwise.
    std::optional<std::string> update(int task, const std::string& actionWord,
                                      const std::string& timeLeft);

private:
    bool rehearsal_;
    std::optional<std::string> shown_;  // task, action and time left without the seconds
};

}  // namespace kelvaro
