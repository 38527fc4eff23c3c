#include "core/shared/ShortCut.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace kelvaro {

namespace {

constexpr int kKeyCodeMask = 8191;
constexpr int kShiftBit = 8192;
constexpr int kCtrlBit = 16384;
constexpr int kAltBit = 32768;

constexpr int kQtSpecial = 0x01000000;  // Qt's base for keys that are not characters

std::vector<KeyName> buildTable() {
    std::vector<KeyName> table;
    for (int i = 0; i < 26; ++i)  // letters: X names the unshifted (lower-case) keysym
        table.push_back({'A' + i, 'A' + i, static_cast<std::uint32_t>('a' + i)});
    for (int i = 0; i < 10; ++i)
        table.push_back({'0' + i, '0' + i, static_cast<std::uint32_t>('0' + i)});
    for (int i = 0; i < 24; ++i)  // F1..F24
        table.push_back({112 + i, kQtSpecial + 0x30 + i, 0xffbeu + i});
    const std::array<KeyName, 30> others{{
        {8, kQtSpecial + 0x03, 0xff08},    // Backspace
        {9, kQtSpecial + 0x01, 0xff09},    // Tab
        {13, kQtSpecial + 0x04, 0xff0d},   // Return
        {19, kQtSpecial + 0x08, 0xff13},   // Pause
        {27, kQtSpecial + 0x00, 0xff1b},   // Escape
        {32, ' ', 0x20},                   // Space
        {33, kQtSpecial + 0x16, 0xff55},   // Page Up
        {34, kQtSpecial + 0x17, 0xff56},   // Page Down
        {35, kQtSpecial + 0x11, 0xff57},   // End
        {36, kQtSpecial + 0x10, 0xff50},   // Home
        {37, kQtSpecial + 0x12, 0xff51},   // Left
        {38, kQtSpecial + 0x13, 0xff52},   // Up
        {39, kQtSpecial + 0x14, 0xff53},   // Right
        {40, kQtSpecial + 0x15, 0xff54},   // Down
        {44, kQtSpecial + 0x09, 0xff61},   // Print
        {45, kQtSpecial + 0x06, 0xff63},   // Insert
        {46, kQtSpecial + 0x07, 0xffff},   // Delete
        {145, kQtSpecial + 0x26, 0xff14},  // Scroll Lock
        {186, ';', 0x3b},
        {187, '=', 0x3d},
        {188, ',', 0x2c},
        {189, '-', 0x2d},
        {190, '.', 0x2e},
        {191, '/', 0x2f},
        {192, '`', 0x60},
        {219, '[', 0x5b},
        {220, '\\', 0x5c},
        {221, ']', 0x5d},
        {222, '\'', 0x27},
        {93, kQtSpecial + 0x55, 0xff67},  // Menu
    }};
    table.insert(table.end(), others.begin(), others.end());
    return table;
}

const std::vector<KeyName>& table() {
    static const std::vector<KeyName> keys = buildTable();
    return keys;
}

template <typename Match>
const KeyName* find(Match match) {
    const auto& keys = table();
    auto it = std::find_if(keys.begin(), keys.end(), match);
    return it == keys.end() ? nullptr : &*it;
}

}  // namespace

SplitKey SplitShortCut(int value) {
    SplitKey split;
    split.keyCode = value & kKeyCodeMask;
    if (value & kShiftBit) split.shift |= ssShift;
    if (value & kCtrlBit) split.shift |= ssCtrl;
    if (value & kAltBit) split.shift |= ssAlt;
    return split;
}

int ShortCutToModifiers(unsigned shift) {
    int flags = 0;
    if (shift & ssShift) flags |= MOD_SHIFT;
    if (shift & ssCtrl) flags |= MOD_CONTROL;
    if (shift & ssAlt) flags |= MOD_ALT;
    return flags;
}

int MakeShortCut(int keyCode, unsigned shift) {
    int value = keyCode & kKeyCodeMask;
    if (shift & ssShift) value |= kShiftBit;
    if (shift & ssCtrl) value |= kCtrlBit;
    if (shift & ssAlt) value |= kAltBit;
    return value;
}

const KeyName* findVirtualKey(int virtualKey) {
    return find([virtualKey](const KeyName& k) { return k.virtualKey == virtualKey; });
}

const KeyName* findQtKey(int qtKey) {
    return find([qtKey](const KeyName& k) { return k.qtKey == qtKey; });
}

const KeyName* findKeysym(std::uint32_t keysym) {
    return find([keysym](const KeyName& k) { return k.keysym == keysym; });
}

int unshiftedUsKey(int qtKey) {
    // Qt names a shifted symbol by its character, so the pairs are plain ASCII.
    static constexpr std::array<std::pair<char, char>, 21> kShifted{{
        {'!', '1'}, {'@', '2'}, {'#', '3'}, {'$', '4'}, {'%', '5'}, {'^', '6'}, {'&', '7'},
        {'*', '8'}, {'(', '9'}, {')', '0'}, {'_', '-'}, {'+', '='}, {'{', '['}, {'}', ']'},
        {'|', '\\'}, {':', ';'}, {'"', '\''}, {'<', ','}, {'>', '.'}, {'?', '/'}, {'~', '`'},
    }};
    for (const auto& [shifted, plain] : kShifted) {
        if (qtKey == shifted) return plain;
    }
    return qtKey;
}

}  // namespace kelvaro
