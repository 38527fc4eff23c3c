#pragma once
// Where notices stack on the work area and how they slide: the shared slot table and the
// step arithmetic of the animations.
#include <array>

namespace kelvaro {

class TaskControl;
class WorkArea;

inline constexpr int kNoticeSlotCount = 30;
inline constexpr int kNoticeStaySeconds = 60;

class NoticeSlots {
public:
    int OpenNoticeCount = 0;
    int NoticeHeight = 1;  // height of the most recently created notice

    // The fit test on the work area's bottom coordinate, and a free slot left.
    bool hasRoom(int workAreaBottom) const;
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

// What every notice shares: the slot table, the tasks and the screen.
struct NoticeContext {
    NoticeSlots& board;
    TaskControl& tasks;
    const WorkArea& workArea;
};

}  // namespace kelvaro
