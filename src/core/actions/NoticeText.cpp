#include "core/actions/NoticeText.h"

#include "core/shared/Task.h"
#include "core/shared/TaskKinds.h"
#include "core/shared/TextWidth.h"

namespace kelvaro {

std::string NoticeModeName(int taskMode) {
    return taskModeName(taskModeFromCode(taskMode));
}

std::string NoticeTitle(const std::string& task, int taskMode, std::string_view actionWord) {
    return std::string(taskName(taskFromSection(task))) + "  [" + NoticeModeName(taskMode) +
           std::string(actionWord) + "]";
}

std::string DefaultNoticeMessage(std::string_view timeBeforeTip, std::string_view actionWord) {
    return "系统将在" + std::string(timeBeforeTip) + "分钟后" + std::string(actionWord) +
           "，请保存好您的工作数据。";
}

std::string NoticeMessageShown(std::string_view message) {
    if (displayWidth(message) <= kNoticeMessageWidth) return std::string(message);
    return cutToDisplayWidth(message, kNoticeMessageWidth) + "...";
}

}  // namespace kelvaro
