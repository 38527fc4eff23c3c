#pragma once
// Where notices stack on the work area and how they slide: the shared slot table and the
// step arithmetic of the animations.
#include <array>

#include "core/engine/TaskControl.h"
#include "platform/WorkArea.h"

namespace kelvaro {

inline constexpr int kNoticeSlotCount = 30;
inline constexpr int kNoticeStaySeconds = 60;

class NoticeSlots {
public:
    int OpenNoticeCount = 0;
    int NoticeHeight = 1;  // height of the most recently created notice

    // The fit test on the work area's height (its bottom coordinate while no panel lies at
    // the top), and a free slot left: every notice stays inside the work area.
    bool hasRoom(const ScreenRect& workArea) const;
    // The lowest free slot number (from 1), taken; 0 when all are taken.
    int takeSlot();
    void releaseSlot(int slot);
    void clear();  // at start-up: no notice open

private:
    std::array<bool, kNoticeSlotCount> taken_{};
};

// Stacking upwards, each notice overlapping the one below by one pixel row.
int NoticeRestingTop(int workAreaBottom, int slot, int height);

int SlideStepSize(int stepCount);

struct Slide {
    int left = 0;
    int stepCount = 0;
};

// One slide-in tick towards `target`; true on the tick that finds it already there.
bool SlideInTick(Slide& slide, int target);
// One slide-out tick; true once the left edge reaches `end`.
bool SlideOutTick(Slide& slide, int end);

// The watch of a resting notice: it ends the notice only when its task stops after the
// notice appeared while the task was running. A reminder shown for a task that had
// already stopped stays its full time.
class TaskWatch {
public:
    explicit TaskWatch(bool runningAtShow) : armed_(runningAtShow) {}
    bool taskStopped(bool runningNow) const { return armed_ && !runningNow; }

private:
    bool armed_;
};

// What a notice may do to its task: its menu stops or pauses the task, and the notice ends
// when the task stops under it.
class NoticeTask {
public:
    NoticeTask(TaskControl& tasks, TaskId task)
        : tasks_(tasks), task_(task), watch_(tasks.isRunning(task)), round_(tasks.noticeRound(task)) {}
    TaskId task() const { return task_; }
    // Also when the task took its notice back: its condition broke before the action.
    bool stoppedUnderneath() const {
        return watch_.taskStopped(tasks_.isRunning(task_)) || tasks_.noticeRound(task_) != round_;
    }
    void stop() {
        if (tasks_.isRunning(task_)) tasks_.pressStopButton(task_);
    }
    void pause() {
        if (tasks_.isRunning(task_)) tasks_.pauseTask(task_);
    }

private:
    TaskControl& tasks_;
    TaskId task_;
    TaskWatch watch_;
    int round_;
};

// What every notice shares: the slot table, the tasks and the screen.
struct NoticeContext {
    NoticeSlots& board;
    TaskControl& tasks;
    const WorkArea& workArea;
};

}  // namespace kelvaro
