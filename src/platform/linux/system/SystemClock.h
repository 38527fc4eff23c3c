#pragma once
// Local wall time from the system clock, to the millisecond.
#include "platform/Clock.h"

namespace kelvaro {

class SystemClock : public Clock {
public:
    DateTime now() const override;
};

}  // namespace kelvaro
