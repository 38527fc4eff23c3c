#pragma once
// Showing one of the program's own windows modally over another, as its dialogs are shown.
#include <windows.h>

namespace kelvaro {

// Moves `window` so that its centre is the owner's (the work area's while the owner is
// hidden or minimised).
void centreOn(HWND window, HWND owner);

// Shows `window` and runs its messages, dialog keys included (Tab, Enter, Escape), until
// it is hidden or destroyed. The owner takes no input meanwhile; timers keep running.
void runModal(HWND window, HWND owner);

}  // namespace kelvaro
