#pragma once
#include "platform/WorkArea.h"

namespace kelvaro {

// The primary screen's available geometry.
class ScreenWorkArea : public WorkArea {
public:
    ScreenRect workArea() const override;
};

}  // namespace kelvaro
