/*
 * Builds the title and message texts of a task's notice, and picks the message's font size from
 * wrapped heights that the caller measures.
 */
#include "core/actions/NoticeText.h"

#include <iterator>

#include "core/shared/Task.h"
#include "core/shared/TaskKinds.h"
#include "core/shared/TextWidth.h"
#include "translation/Translation.h"

namespace kelvaro {

std::string NoticeModeName(int taskMode) {
    return taskModeName(taskModeFromCode(taskMode));
}

std::string NoticeTitle(TaskId task, int taskMode, std::string_view actionWord) {
    // Translators: a notice's title, the task, its mode and its action: "任务一  [每天定时关机]".
    return trf("%1  [%2%3]", {taskName(task), NoticeModeName(taskMode), actionWord});
}

std::string DefaultNoticeMessage(std::string_view timeBeforeTip, std::string_view actionWord) {
    return trf("系统将在%1分钟后%2，请保存好您的工作数据。", {timeBeforeTip, actionWord});
}

int NoticeMessagePixelSize(const std::function<int(int pixelSize)>& wrappedHeight) {
    // The sizes are tried from 12 down: a message that fits the 62-pixel box at 10 but not at 11
    // gets 10.
    for (const int size : kNoticeMessagePixelSizes)
        if (wrappedHeight(size) <= kNoticeMessagePlace.height) return size;
    // When no size fits, the array's last entry is used, which is 8, the smallest.
    return std::end(kNoticeMessagePixelSizes)[-1];
}

std::string NoticeMessageShown(std::string_view message) {
    // A message within 120 columns is shown unchanged; a wider one is cut and then gets three
    // dots.
    if (displayWidth(message) <= kNoticeMessageWidth) return std::string(message);
    return cutToDisplayWidth(message, kNoticeMessageWidth) + "...";
}

}  // namespace kelvaro
