#pragma once
// The stored key codes (Windows virtual-key codes) under their X keysym names: what the
// grab looks a key up by, and the names the desktop portal writes shortcuts with.
#include <cstdint>
#include <string>

namespace kelvaro {

// 0 when the key has no entry: such a key cannot be grabbed.
std::uint32_t keysymOfVirtualKey(int virtualKey);
// 0 when the keysym is no key the stored value can hold.
int virtualKeyOfKeysym(std::uint32_t keysym);

// The hot key as the desktop portal's shortcut trigger text ("CTRL+ALT+F5"): modifier names
// joined by "+" and the key's keysym name, as the freedesktop shortcuts format writes them.
// `modifiers` are MOD_ALT | MOD_CONTROL | MOD_SHIFT. Empty when the key has no name, so the
// desktop lets the user choose one.
std::string ShortcutTriggerText(int modifiers, int virtualKey);

}  // namespace kelvaro
