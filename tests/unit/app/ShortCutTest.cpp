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

TEST(ShortCutTest, KeysAreKnownUnderAllThreeNames) {
    struct Case {
        int virtualKey;
        int qtKey;
        std::uint32_t keysym;
    };
    const Case cases[] = {
        {65, 0x41, 0x61},           // A: X names the lower-case symbol
        {90, 0x5a, 0x7a},           // Z
        {48, 0x30, 0x30},           // 0
        {112, 0x01000030, 0xffbe},  // F1
        {116, 0x01000034, 0xffc2},  // F5
        {135, 0x01000047, 0xffd5},  // F24
        {32, 0x20, 0x20},           // Space
        {46, 0x01000007, 0xffff},   // Delete
        {37, 0x01000012, 0xff51},   // Left
        {186, 0x3b, 0x3b},          // ;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.virtualKey);
        const KeyName* byVirtual = findVirtualKey(c.virtualKey);
        ASSERT_NE(byVirtual, nullptr);
        EXPECT_EQ(byVirtual->qtKey, c.qtKey);
        EXPECT_EQ(byVirtual->keysym, c.keysym);
        EXPECT_EQ(findQtKey(c.qtKey), byVirtual);
    }
    for (int unknown : {0, 7, 255, 8191}) EXPECT_EQ(findVirtualKey(unknown), nullptr) << unknown;
}

}  // namespace
}  // namespace kelvaro
