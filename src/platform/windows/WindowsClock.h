#pragma once
// Local wall time from GetLocalTime.
#include "core/time/DateTime.h"

namespace kelvaro {

class WindowsClock : public Clock {
public:
    DateTime now() const override;
};

}  // namespace kelvaro
