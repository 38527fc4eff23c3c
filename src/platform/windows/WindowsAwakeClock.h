#pragma once
// The awake clock from QueryUnbiasedInterruptTime, which leaves out the time the machine
// spent asleep or hibernating and is not moved by setting the wall clock.
#include "platform/AwakeClock.h"

namespace kelvaro {

class WindowsAwakeClock : public AwakeClock {
public:
    std::int64_t awakeMs() const override;
};

}  // namespace kelvaro
