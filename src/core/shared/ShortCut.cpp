/*
 * Packs and unpacks the stored hot-key value. Bits 0..12 hold the key code and three higher bits
 * hold the modifiers, which map either to ShiftState bits or to the hot-key MOD_ flags.
 */
#include "core/shared/ShortCut.h"

namespace kelvaro {

namespace {

constexpr int kKeyCodeMask = 8191;
constexpr int kShiftBit = 8192;
constexpr int kCtrlBit = 16384;
constexpr int kAltBit = 32768;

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
    // Masking drops every bit above the key code, so an oversized keyCode cannot set a modifier
    // bit on its own.
    int value = keyCode & kKeyCodeMask;
    if (shift & ssShift) value |= kShiftBit;
    if (shift & ssCtrl) value |= kCtrlBit;
    if (shift & ssAlt) value |= kAltBit;
    return value;
}

}  // namespace kelvaro
