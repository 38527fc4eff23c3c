/*
 * Checks the two-way table between stored virtual-key codes and X keysyms, and the text a stored
 * modifier-and-key pair becomes as a portal trigger. The first test sends each pair through both
 * lookups. The second compares whole trigger strings, with modifiers always in the order CTRL,
 * ALT, SHIFT ahead of the key name.
 */
#include "platform/linux/desktop/X11KeyNames.h"

#include <gtest/gtest.h>

#include "core/shared/ShortCut.h"

namespace kelvaro {
namespace {

TEST(X11KeyNamesTest, StoredKeysHaveTheirKeysyms) {
    struct Case {
        int virtualKey;
        std::uint32_t keysym;
    };
    const Case cases[] = {
        {65, 0x61},     // A: X names the lower-case symbol
        {90, 0x7a},     // Z
        {48, 0x30},     // 0
        {112, 0xffbe},  // F1
        {116, 0xffc2},  // F5
        {135, 0xffd5},  // F24
        {32, 0x20},     // Space
        {46, 0xffff},   // Delete
        {37, 0xff51},   // Left
        {186, 0x3b},    // ;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.virtualKey);
        EXPECT_EQ(keysymOfVirtualKey(c.virtualKey), c.keysym);
        // The reverse lookup must give back the same code, so a key read from X is stored under
        // the code it came from.
        EXPECT_EQ(virtualKeyOfKeysym(c.keysym), c.virtualKey);
    }
    // Codes with no entry, from 0 up to 8191, give keysym 0 rather than a guess.
    for (int unknown : {0, 7, 255, 8191}) EXPECT_EQ(keysymOfVirtualKey(unknown), 0u) << unknown;
}

TEST(X11KeyNamesTest, StoredKeysBecomePortalTriggers) {
    struct Case {
        int modifiers;
        int virtualKey;
        const char* trigger;
    };
    for (const Case& c : {
             Case{MOD_ALT, VK_F1, "ALT+F1"},
             Case{MOD_ALT | MOD_CONTROL, 116, "CTRL+ALT+F5"},
             Case{MOD_SHIFT | MOD_CONTROL, 'K', "CTRL+SHIFT+k"},
             Case{MOD_ALT, '7', "ALT+7"},
             Case{MOD_CONTROL, 32, "CTRL+space"},
             Case{MOD_ALT | MOD_SHIFT, 46, "ALT+SHIFT+Delete"},
             Case{MOD_CONTROL, 191, "CTRL+slash"},
             Case{0, 135, "F24"},
             Case{MOD_ALT, 0, ""},    // nothing stored
             Case{MOD_ALT, 255, ""},  // a code the table does not know
         }) {
        SCOPED_TRACE(c.virtualKey);
        // Letters come out lower-case as X names them, and named keys use their keysym names
        // (space, slash). An absent or unknown key gives an empty trigger even when modifiers are
        // set.
        EXPECT_EQ(ShortcutTriggerText(c.modifiers, c.virtualKey), c.trigger);
    }
}

}  // namespace
}  // namespace kelvaro
