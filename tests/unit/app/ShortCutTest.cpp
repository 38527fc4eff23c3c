/*
 * Checks three conversions of a stored shortcut value against each other. SplitShortCut gives the
 * key code and modifier flags, and ShortCutToModifiers turns those flags into MOD_ constants.
 * MakeShortCut rebuilds the stored value from the split, so every case must round-trip.
 */
#include "core/shared/ShortCut.h"

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

TEST(ShortCutTest, SplitsAndRebuildsStoredValues) {
    struct Case {
        int value;
        SplitKey split;
        int modifiers;
    };
    const Case cases[] = {
        {49268, {116, ssCtrl | ssAlt}, MOD_CONTROL | MOD_ALT},  // Ctrl+Alt+F5
        {49217, {65, ssCtrl | ssAlt}, MOD_CONTROL | MOD_ALT},   // Ctrl+Alt+A
        {32880, {112, ssAlt}, MOD_ALT},                         // Alt+F1
        {8304, {112, ssShift}, MOD_SHIFT},
        {57409, {65, ssShift | ssCtrl | ssAlt}, MOD_SHIFT | MOD_CONTROL | MOD_ALT},
        {65, {65, ssNone}, 0},
        {0, {0, ssNone}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(SplitShortCut(c.value), c.split);
        EXPECT_EQ(ShortCutToModifiers(c.split.shift), c.modifiers);
        EXPECT_EQ(MakeShortCut(c.split.keyCode, c.split.shift), c.value);
    }
}

}  // namespace
}  // namespace kelvaro
