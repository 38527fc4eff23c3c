#pragma once
// The primary monitor's work area (SPI_GETWORKAREA): the screen less the taskbar.
#include "platform/WorkArea.h"

namespace kelvaro {

class WindowsWorkArea : public WorkArea {
public:
    ScreenRect workArea() const override;
};

}  // namespace kelvaro
