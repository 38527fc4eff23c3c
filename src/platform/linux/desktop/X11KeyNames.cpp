/*
 * A table built on first lookup pairs each supported virtual key with its keysym; both lookup
 * directions scan it in order and return 0 on no match. keysymName gives the X name of each keysym
 * in that table, and ShortcutTriggerText joins it with modifier names.
 */
#include "platform/linux/desktop/X11KeyNames.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "platform/HotKeys.h"

namespace kelvaro {

namespace {

constexpr std::uint32_t kF1Keysym = 0xffbe;
constexpr int kVkF1 = 112;

struct KeysymOfKey {
    int virtualKey;
    std::uint32_t keysym;
};

// Upper-case virtual keys map to lower-case keysyms, 'A' to 'a'; digits map to themselves, and F
// keys run in step, so virtual key kVkF1 + 4 is keysym kF1Keysym + 4.
std::vector<KeysymOfKey> buildTable() {
    std::vector<KeysymOfKey> table;
    for (int i = 0; i < 26; ++i)  // letters: X names the unshifted (lower-case) keysym
        table.push_back({'A' + i, static_cast<std::uint32_t>('a' + i)});
    for (int i = 0; i < 10; ++i) table.push_back({'0' + i, static_cast<std::uint32_t>('0' + i)});
    for (int i = 0; i < 24; ++i) table.push_back({kVkF1 + i, kF1Keysym + i});  // F1..F24
    const std::array<KeysymOfKey, 30> others{{
        {8, 0xff08},    // Backspace
        {9, 0xff09},    // Tab
        {13, 0xff0d},   // Return
        {19, 0xff13},   // Pause
        {27, 0xff1b},   // Escape
        {32, 0x20},     // Space
        {33, 0xff55},   // Page Up
        {34, 0xff56},   // Page Down
        {35, 0xff57},   // End
        {36, 0xff50},   // Home
        {37, 0xff51},   // Left
        {38, 0xff52},   // Up
        {39, 0xff53},   // Right
        {40, 0xff54},   // Down
        {44, 0xff61},   // Print
        {45, 0xff63},   // Insert
        {46, 0xffff},   // Delete
        {145, 0xff14},  // Scroll Lock
        {186, 0x3b},    // ;
        {187, 0x3d},    // =
        {188, 0x2c},    // ,
        {189, 0x2d},    // -
        {190, 0x2e},    // .
        {191, 0x2f},    // /
        {192, 0x60},    // `
        {219, 0x5b},    // [
        {220, 0x5c},    // backslash
        {221, 0x5d},    // ]
        {222, 0x27},    // '
        {93, 0xff67},   // Menu
    }};
    table.insert(table.end(), others.begin(), others.end());
    return table;
}

template <typename Match>
const KeysymOfKey* find(Match match) {
    // A function-local static, so each instantiation, one per lambda type, builds its own table
    // once on its first call.
    static const std::vector<KeysymOfKey> keys = buildTable();
    // The first match wins; no keysym or virtual key appears twice in the table.
    auto it = std::find_if(keys.begin(), keys.end(), match);
    return it == keys.end() ? nullptr : &*it;
}

// Every keysym of the others table has its name here; letters, digits and F keys are named by
// keysymName's code instead.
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
    // A letter or digit keysym is its own name: 'k' gives "k".
    if ((keysym >= 'a' && keysym <= 'z') || (keysym >= '0' && keysym <= '9'))
        return std::string(1, static_cast<char>(keysym));
    // For example kF1Keysym + 4 gives "F5".
    if (keysym >= kF1Keysym && keysym < kF1Keysym + 24)
        return "F" + std::to_string(keysym - kF1Keysym + 1);
    for (const auto& [code, name] : kNames)
        if (code == keysym) return name;
    // Empty for a keysym with no name, which ShortcutTriggerText turns into empty text.
    return {};
}

}  // namespace

std::uint32_t keysymOfVirtualKey(int virtualKey) {
    const KeysymOfKey* key =
        find([virtualKey](const KeysymOfKey& k) { return k.virtualKey == virtualKey; });
    return key ? key->keysym : 0;
}

int virtualKeyOfKeysym(std::uint32_t keysym) {
    const KeysymOfKey* key = find([keysym](const KeysymOfKey& k) { return k.keysym == keysym; });
    return key ? key->virtualKey : 0;
}

std::string ShortcutTriggerText(int modifiers, int virtualKey) {
    const std::uint32_t keysym = keysymOfVirtualKey(virtualKey);
    const std::string name = keysym != 0 ? keysymName(keysym) : std::string();
    // An unknown virtual key and an unnamed keysym both end here with empty text.
    if (name.empty()) return {};
    std::string text;
    // Modifiers are always written Control, Alt, Shift in that order: MOD_SHIFT | MOD_CONTROL with
    // virtual key 'K' gives "CTRL+SHIFT+k".
    if (modifiers & MOD_CONTROL) text += "CTRL+";
    if (modifiers & MOD_ALT) text += "ALT+";
    if (modifiers & MOD_SHIFT) text += "SHIFT+";
    return text + name;
}

}  // namespace kelvaro
