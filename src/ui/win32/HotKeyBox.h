#pragma once
// The system hot-key control (HOTKEY_CLASS) showing and editing the stored hot-key value:
// a virtual-key code with the Shift (8192), Ctrl (16384) and Alt (32768) bits.
#include <windows.h>

namespace kelvaro::win32 {

// The control's word (key code in the low byte, HOTKEYF_ flags in the high byte) and back.
WORD hotKeyControlWord(int storedValue);
int storedHotKeyValue(WORD controlWord);

class HotKeyBox {
public:
    HotKeyBox(HWND parent, int controlId, RECT bounds);
    HWND window() const { return window_; }
    void setValue(int storedValue);
    int value() const;

private:
    HWND window_;
};

}  // namespace kelvaro::win32
