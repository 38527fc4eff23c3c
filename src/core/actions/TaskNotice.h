#pragma once
// A task's notice: the popup (when notices are on) and the sound cue.
#include <string>

#include "core/actions/SoundCue.h"
#include "core/config/ConfigFile.h"
#include "core/shared/Task.h"

namespace kelvaro {

// Creates one notice window unless the work area is full.
class NoticeHost {
public:
    virtual ~NoticeHost() = default;
    virtual void ShowPopup(const std::string& message, TaskId task,
                           const std::string& title) = 0;
};

class TaskNotice {
public:
    TaskNotice(ConfigFile& config, NoticeHost& popups, SoundCue& sound);
    void ShowTaskNotice(TaskId task);

private:
    ConfigFile& config_;
    NoticeHost& notices_;
    SoundCue& sound_;
};

}  // namespace kelvaro
