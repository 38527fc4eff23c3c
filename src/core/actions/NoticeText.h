#pragma once
// The texts of a task's notice.
#include <string>
#include <string_view>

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

}  // namespace kelvaro
