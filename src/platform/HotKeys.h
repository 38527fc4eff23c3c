#pragma once
// Global hot keys of the desktop, named by an identifier as the program registers them.
#include <cstdint>
#include <functional>

namespace kelvaro {

enum class HotKeyResult {
    Registered,
    Taken,        // another program holds the key
    NoSuchKey,    // key code 0, or a key the desktop cannot name
    Unavailable,  // no desktop connection that can grab keys
    // Held through XWayland on a Wayland desktop without a global shortcuts portal: it
    // fires only while one of the program's windows has the keyboard focus.
    FocusOnly,
};

// A key the program's own window saw pressed, as the desktop's keyboard layout has it.
struct KeyPress {
    std::uint32_t baseKeysym = 0;  // what the key gives with no modifier; 0 when unknown
    bool otherModifier = false;    // a modifier besides Shift, Ctrl, Alt and the locks is down
};

class HotKeys {
public:
    virtual ~HotKeys() = default;
    // `modifiers` are MOD_ALT | MOD_CONTROL | MOD_SHIFT, `virtualKey` the stored key code.
    // Registering an identifier again replaces its previous key.
    virtual HotKeyResult registerHotKey(int id, int modifiers, int virtualKey) = 0;
    virtual void unregisterHotKey(int id) = 0;
    // Called with the identifier whenever a registered key is pressed.
    virtual void setHandler(std::function<void(int id)> handler) = 0;
    // Whether the display keeps the combination for itself, so that a registered key never
    // fires. The X server switches virtual terminals on Ctrl+Alt+F1 to F12 before any
    // client sees them; a system without that habit answers false.
    virtual bool keptByDisplay(int modifiers, int virtualKey) const {
        constexpr int ctrlAlt = 2 | 1;  // MOD_CONTROL | MOD_ALT
        constexpr int f1 = 112, f12 = 123;
        return modifiers == ctrlAlt && virtualKey >= f1 && virtualKey <= f12;
    }
    // `nativeKeyCode` and `nativeModifiers` as the window system reported the press. A
    // desktop that cannot tell answers with an empty KeyPress.
    virtual KeyPress describeKeyPress(std::uint32_t nativeKeyCode,
                                      std::uint32_t nativeModifiers) const {
        (void)nativeKeyCode;
        (void)nativeModifiers;
        return {};
    }
};

}  // namespace kelvaro
