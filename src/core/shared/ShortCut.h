#pragma once
// The stored hot-key value: a Windows virtual-key code in bits 0..12 and the Shift (8192),
// Ctrl (16384) and Alt (32768) bits. The file format keeps these codes; each desktop's hot-key
// code and the key box translate them to their own key names.
#include "platform/HotKeys.h"

namespace kelvaro {

// Modifier set, as bits.
enum ShiftState : unsigned { ssNone = 0, ssShift = 1, ssCtrl = 2, ssAlt = 4 };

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

}  // namespace kelvaro
