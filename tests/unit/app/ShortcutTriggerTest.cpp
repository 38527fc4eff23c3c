/*
 * Checks that ShortcutTriggerText turns stored modifiers and a virtual key code into a trigger
 * string. Modifiers come first in the order CTRL, ALT, SHIFT, joined with "+". The key name
 * follows, with letters in lower case and some keys named in words.
 */
#include "core/shared/ShortcutTrigger.h"

#include <gtest/gtest.h>

#include "core/shared/ShortCut.h"

namespace kelvaro {
namespace {

TEST(ShortcutTriggerTest, StoredKeysBecomePortalTriggers) {
    struct Case {
        int modifiers;
        int virtualKey;
        const char* trigger;
    };
    // A zero or unknown key gives an empty string even when modifiers are set.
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
        EXPECT_EQ(ShortcutTriggerText(c.modifiers, c.virtualKey), c.trigger);
    }
}

}  // namespace
}  // namespace kelvaro
