#pragma once
// The texts of a task's notice.
#include <functional>
#include <string>
#include <string_view>

#include "core/shared/Place.h"
#include "core/shared/Task.h"

namespace kelvaro {

// Messages longer than this (display width: ASCII 1, other characters 2) are cut.
inline constexpr int kNoticeMessageWidth = 120;

std::string NoticeModeName(int taskMode);
// Task name, two blanks, then "[" mode name + action word "]".
std::string NoticeTitle(TaskId task, int taskMode, std::string_view actionWord);
// The lead time is inserted as stored, so "05" stays "05".
std::string DefaultNoticeMessage(std::string_view timeBeforeTip, std::string_view actionWord);
// The first 120 columns and "..." when the message is wider; never splits a character.
std::string NoticeMessageShown(std::string_view message);

// The message's box in the notice (239 x 102), below the title strip.
inline constexpr Place kNoticeMessagePlace{10, 36, 217, 62};
// The message's font size in pixels, tried largest first.
inline constexpr int kNoticeMessagePixelSizes[] = {12, 11, 10, 9, 8};
// The message shows whole: wrapped at word boundaries where it can and anywhere else, at
// the largest size whose wrapped height (measured by the front end, which knows its fonts)
// fits the box; the smallest size when none does.
int NoticeMessagePixelSize(const std::function<int(int pixelSize)>& wrappedHeight);

}  // namespace kelvaro
