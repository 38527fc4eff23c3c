#pragma once
// The awake clock from CLOCK_MONOTONIC, which stands still while the machine is suspended
// and is not moved by setting the wall clock.
#include "platform/AwakeClock.h"

namespace kelvaro {

class SystemAwakeClock : public AwakeClock {
public:
    std::int64_t awakeMs() const override;
};

}  // namespace kelvaro
