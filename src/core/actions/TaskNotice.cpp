#include "core/actions/TaskNotice.h"

#include "core/actions/NoticeText.h"
#include "core/config/Scramble.h"
#include "core/engine/Schedule.h"

namespace kelvaro {

TaskNotice::TaskNotice(ConfigFile& config, PopupHost& popups, SoundCue& sound)
    : config_(config), popups_(popups), sound_(sound) {}

void TaskNotice::ShowTaskNotice(const std::string& task) {
    const std::string actionWord = GetActionWord(config_, task);
    const std::string ownMessage = config_.readString(task, "MSGText", "");
    const std::string timeBeforeTip = config_.readString(task, "TimeBeforeTip", "5");
    const int messageOption = config_.readInteger(task, "MSGOption", 1);
    if (config_.readInteger("System", "ShowTip", 1) == 1) {
        const std::string title =
            NoticeTitle(task, config_.readInteger(task, "TaskMode", 1), actionWord);
        const std::string message = messageOption == 1
                                        ? DefaultNoticeMessage(timeBeforeTip, actionWord)
                                        : UnscrambleText(ownMessage);
        popups_.ShowPopup(message, task, title);
    }
    sound_.PlayCueSound();
}

}  // namespace kelvaro
