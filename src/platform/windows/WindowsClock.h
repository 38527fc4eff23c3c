#pragma once
// Local wall time from GetLocalTime.
#include "platform/Clock.h"

namespace kelvaro {

class WindowsClock : public Clock {
public:
    DateTime now() const override;
};

}  // namespace kelvaro
