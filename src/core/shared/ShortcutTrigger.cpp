/*
 * Builds a trigger text in three steps: findVirtualKey maps the virtual key to an X keysym,
 * keysymName names that keysym, and the modifier names are prefixed in the fixed order CTRL, ALT,
 * SHIFT.
 */
#include "core/shared/ShortcutTrigger.h"

#include <array>
#include <cstdint>
#include <utility>

#include "core/shared/ShortCut.h"

namespace kelvaro {

namespace {

// The keysym of F1; F1 through F24 follow it consecutively.
constexpr std::uint32_t kF1Keysym = 0xffbe;

// Keysyms whose names are not their own character. A keysym found neither here, nor among
// lowercase letters, digits or function keys, has no name.
constexpr std::array<std::pair<std::uint32_t, const char*>, 30> kNames{{
    {0x20, "space"},         {0x27, "apostrophe"},  {0x2c, "comma"},       {0x2d, "minus"},
    {0x2e, "period"},        {0x2f, "slash"},       {0x3b, "semicolon"},   {0x3d, "equal"},
    {0x5b, "bracketleft"},   {0x5c, "backslash"},   {0x5d, "bracketright"}, {0x60, "grave"},
    {0xff08, "BackSpace"},   {0xff09, "Tab"},       {0xff0d, "Return"},    {0xff13, "Pause"},
    {0xff14, "Scroll_Lock"}, {0xff1b, "Escape"},    {0xff50, "Home"},      {0xff51, "Left"},
    {0xff52, "Up"},          {0xff53, "Right"},     {0xff54, "Down"},      {0xff55, "Prior"},
    {0xff56, "Next"},        {0xff57, "End"},       {0xff61, "Print"},     {0xff63, "Insert"},
    {0xff67, "Menu"},        {0xffff, "Delete"},
}};

std::string keysymName(std::uint32_t keysym) {
    // Lowercase letters and digits are named by their own character; uppercase letter keysyms
    // match nothing and get no name.
    if ((keysym >= 'a' && keysym <= 'z') || (keysym >= '0' && keysym <= '9'))
        return std::string(1, static_cast<char>(keysym));
    // Example: keysym kF1Keysym + 4 gives 4 + 1, so the name is "F5".
    if (keysym >= kF1Keysym && keysym < kF1Keysym + 24)
        return "F" + std::to_string(keysym - kF1Keysym + 1);
    for (const auto& [code, name] : kNames)
        if (code == keysym) return name;
    return {};
}

}  // namespace

std::string ShortcutTriggerText(int modifiers, int virtualKey) {
    const KeyName* key = findVirtualKey(virtualKey);
    const std::string name = key ? keysymName(key->keysym) : std::string();
    // No modifiers are written without a key name. The whole trigger is empty whether
    // findVirtualKey found nothing or the keysym has no name.
    if (name.empty()) return {};
    std::string text;
    if (modifiers & MOD_CONTROL) text += "CTRL+";
    if (modifiers & MOD_ALT) text += "ALT+";
    if (modifiers & MOD_SHIFT) text += "SHIFT+";
    return text + name;
}

}  // namespace kelvaro
