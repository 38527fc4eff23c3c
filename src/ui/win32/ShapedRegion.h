#pragma once
// A window outline for SetWindowRgn from a picture: every pixel whose colour differs from
// the top-left pixel's belongs to the window (the core decides which pixels those are).
#include <windows.h>

#include <vector>

#include "core/settings/RunListShape.h"

namespace kelvaro::win32 {

// One rectangle per run; nullptr when there are no runs. The caller owns the region
// (SetWindowRgn takes it over).
HRGN regionFromRuns(const std::vector<ColumnRun>& runs);
// The outline of a device-independent or device-dependent bitmap; nullptr when unreadable.
HRGN regionFromBitmap(HBITMAP bitmap);

}  // namespace kelvaro::win32
