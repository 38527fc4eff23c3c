#pragma once
// A hot key as the desktop portal's shortcut trigger text ("CTRL+ALT+F5"): modifier names
// joined by "+" and the key's X keysym name, as the freedesktop shortcuts format writes them.
#include <string>

namespace kelvaro {

// `modifiers` are MOD_ALT | MOD_CONTROL | MOD_SHIFT. Empty when the key has no name, so
// the desktop lets the user choose one.
std::string ShortcutTriggerText(int modifiers, int virtualKey);

}  // namespace kelvaro
