#pragma once
// The stored hot-key value: a Windows virtual-key code in bits 0..12 and the Shift (8192),
// Ctrl (16384) and Alt (32768) bits. The file format keeps these codes, so one table maps
// them to Qt keys (for the hot-key box) and X keysyms (for the grab).
#include <cstdint>

namespace kelvaro {

// Modifier set, as bits.
enum ShiftState : unsigned { ssNone = 0, ssShift = 1, ssCtrl = 2, ssAlt = 4 };

// Flags of the registration call.
inline constexpr int MOD_ALT = 1;
inline constexpr int MOD_CONTROL = 2;
inline constexpr int MOD_SHIFT = 4;

inline constexpr int VK_F1 = 112;

struct SplitKey {
    int keyCode = 0;
    unsigned shift = ssNone;
    friend bool operator==(const SplitKey&, const SplitKey&) = default;
};

SplitKey SplitShortCut(int value);
int ShortCutToModifiers(unsigned shift);
// The inverse of SplitShortCut, for storing a key the user chose.
int MakeShortCut(int keyCode, unsigned shift);

// One key known under all three names. Qt keys are the values of Qt::Key.
struct KeyName {
    int virtualKey;
    int qtKey;
    std::uint32_t keysym;
};

// nullptr when the key has no entry: such a key cannot be grabbed.
const KeyName* findVirtualKey(int virtualKey);
const KeyName* findQtKey(int qtKey);
const KeyName* findKeysym(std::uint32_t keysym);

// The key that types `qtKey` together with Shift on a US keyboard ('!' gives '1', '{' gives
// '['); any other key is itself. For when the layout in use cannot be asked.
int unshiftedUsKey(int qtKey);

}  // namespace kelvaro
