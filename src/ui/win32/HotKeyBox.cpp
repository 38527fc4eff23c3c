/*
 * Wraps the common hot-key control and converts between the control's word and the program's
 * stored value. One table pairs the three stored modifier bits with the control's HOTKEYF_ flags,
 * and both conversions walk it. As a result, setValue followed by value gives back the key code
 * and those three modifiers.
 */
#include "ui/win32/HotKeyBox.h"

#include <commctrl.h>

namespace kelvaro::win32 {

namespace {

constexpr int kStoredShift = 8192;
constexpr int kStoredCtrl = 16384;
constexpr int kStoredAlt = 32768;

struct ModifierPair {
    int stored;
    BYTE control;
};

constexpr ModifierPair kModifiers[] = {
    {kStoredShift, HOTKEYF_SHIFT}, {kStoredCtrl, HOTKEYF_CONTROL}, {kStoredAlt, HOTKEYF_ALT}};

}  // namespace

WORD hotKeyControlWord(int storedValue) {
    BYTE flags = 0;
    for (const auto& pair : kModifiers) {
        if (storedValue & pair.stored) flags |= pair.control;
    }
    // Example: Ctrl+A, stored as 16384 + 65, gives 65 in the low byte and HOTKEYF_CONTROL in the
    // high byte.
    return MAKEWORD(storedValue & 0xFF, flags);
}

int storedHotKeyValue(WORD controlWord) {
    int value = LOBYTE(controlWord);
    for (const auto& pair : kModifiers) {
        // Any flag outside the three, such as HOTKEYF_EXT, is dropped.
        if (HIBYTE(controlWord) & pair.control) value |= pair.stored;
    }
    return value;
}

HotKeyBox::HotKeyBox(HWND parent, int controlId, RECT bounds) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_HOTKEY_CLASS};
    // The hot-key class must be registered before CreateWindowExW can make the control.
    InitCommonControlsEx(&controls);
    window_ = CreateWindowExW(0, HOTKEY_CLASSW, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                              bounds.left, bounds.top, bounds.right - bounds.left,
                              bounds.bottom - bounds.top, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId)),
                              GetModuleHandleW(nullptr), nullptr);
    // No modifiers are forced on a plain key: the box shows what the user pressed.
    SendMessageW(window_, HKM_SETRULES, 0, 0);
}

void HotKeyBox::setValue(int storedValue) {
    SendMessageW(window_, HKM_SETHOTKEY, hotKeyControlWord(storedValue), 0);
}

int HotKeyBox::value() const {
    return storedHotKeyValue(static_cast<WORD>(SendMessageW(window_, HKM_GETHOTKEY, 0, 0)));
}

}  // namespace kelvaro::win32
