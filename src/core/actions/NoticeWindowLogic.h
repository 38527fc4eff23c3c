#pragma once
// What a notice window's controls do to its task, the same on every system. Each ends the
// notice's rest early; the front end's window then slides it out.
#include "core/actions/NoticeSlots.h"

namespace kelvaro {

class NoticeWindowLogic {
public:
    NoticeWindowLogic(NoticeContext& context, TaskId task)
        : context_(context), task_(context.tasks, task) {}
    virtual ~NoticeWindowLogic() = default;

    // Starts the slide-out.
    virtual void restOver() = 0;

    // The watch's timer: a task that stops under the notice takes it away.
    void watchTask() {
        if (task_.stoppedUnderneath()) restOver();
    }
    // The task menu: "停止该任务", "暂停该任务".
    void stopTask() {
        task_.stop();
        restOver();
    }
    void pauseTask() {
        task_.pause();
        restOver();
    }
    // The title bar's close picture.
    void OwnCloseClick() { restOver(); }

    TaskId task() const { return task_.task(); }

protected:
    NoticeContext& context_;

private:
    NoticeTask task_;
};

}  // namespace kelvaro
