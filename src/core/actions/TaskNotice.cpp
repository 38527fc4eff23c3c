/*
 * Shows a fired task's notice: it reads the action word, lead time and message settings, shows the
 * popup only when ShowTip is 1, and plays the cue sound in every case, even with the popup off.
 */
#include "core/actions/TaskNotice.h"

#include "core/actions/NoticeText.h"
#include "core/config/Scramble.h"
#include "core/engine/Schedule.h"

namespace kelvaro {

TaskNotice::TaskNotice(ConfigFile& config, NoticeHost& popups, SoundCue& sound)
    : config_(config), notices_(popups), sound_(sound) {}

void TaskNotice::ShowTaskNotice(TaskId task) {
    const std::string actionWord = GetActionWord(config_, task);
    const std::string ownMessage = config_.read(task, keys::MSGText);
    const std::string timeBeforeTip = config_.read(task, keys::TimeBeforeTip);
    const int messageOption = config_.read(task, keys::MSGOption);
    if (config_.read(keys::kSystem, keys::ShowTip) == 1) {
        const std::string title =
            NoticeTitle(task, config_.read(task, keys::TaskModeShown), actionWord);
        // MSGOption 1 builds the default message from the lead time; any other value shows the
        // task's own text, which is stored scrambled.
        const std::string message = messageOption == 1
                                        ? DefaultNoticeMessage(timeBeforeTip, actionWord)
                                        : UnscrambleText(ownMessage);
        notices_.ShowPopup(message, task, title);
    }
    sound_.PlayCueSound();
}

}  // namespace kelvaro
