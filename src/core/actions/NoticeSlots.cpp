/*
 * Keeps the slot table that stacks notices upward from the work area's bottom, and the step
 * arithmetic that slides them in and out. takeSlot, releaseSlot and clear keep OpenNoticeCount in
 * step with the taken slots, and hasRoom reads that count together with NoticeHeight.
 * SlideInTick's steps grow as stepCount rises, and SlideOutTick counts stepCount back down.
 */
#include "core/actions/NoticeSlots.h"

#include <algorithm>

namespace kelvaro {

bool NoticeSlots::hasRoom(const ScreenRect& workArea) const {
    // Integer division: a work area 600 pixels high with NoticeHeight 102 holds 5 notices, so once
    // 5 are open the test 5 < 6 refuses room.
    if ((workArea.bottom - workArea.top) / NoticeHeight < OpenNoticeCount + 1) return false;
    return std::find(taken_.begin(), taken_.end(), false) != taken_.end();
}

int NoticeSlots::takeSlot() {
    const auto free = std::find(taken_.begin(), taken_.end(), false);
    if (free == taken_.end()) return 0;
    *free = true;
    ++OpenNoticeCount;
    // Slot numbers start at 1, so the first array entry gives slot 1 and 0 is left to mean that no
    // slot was free.
    return static_cast<int>(free - taken_.begin()) + 1;
}

void NoticeSlots::releaseSlot(int slot) {
    // Slots out of range or already free are ignored, so a second release of the same slot cannot
    // lower the count again.
    if (slot < 1 || slot > kNoticeSlotCount || !taken_[slot - 1]) return;
    taken_[slot - 1] = false;
    --OpenNoticeCount;
}

void NoticeSlots::clear() {
    taken_.fill(false);
    OpenNoticeCount = 0;
}

int NoticeRestingTop(int workAreaBottom, int slot, int height) {
    // Each slot rises by height minus 1: with height 102, slot 1 rests at bottom − 101 and slot 2
    // at bottom − 202.
    return workAreaBottom - slot * (height - 1);
}

int SlideStepSize(int stepCount) {
    // The steps grow with the count: counts 1 to 3 move 1 pixel, count 4 moves 2 and count 11
    // moves 4.
    return stepCount * 3 / 11 + 1;
}

bool SlideInTick(Slide& slide, int target) {
    ++slide.stepCount;
    if (slide.left <= target) return true;
    // The clamp stops exactly on the target, so the next tick finds it there and returns true, one
    // tick after arrival.
    slide.left = std::max(slide.left - SlideStepSize(slide.stepCount), target);
    return false;
}

bool SlideOutTick(Slide& slide, int end) {
    if (slide.stepCount > 0) --slide.stepCount;
    slide.left += SlideStepSize(slide.stepCount);
    return slide.left >= end;
}

}  // namespace kelvaro
