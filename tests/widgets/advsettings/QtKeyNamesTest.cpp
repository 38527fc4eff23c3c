/*
 * Checks that stored virtual-key numbers and Qt key codes convert both ways for letters, digits,
 * function keys and a few others, and that numbers with no Qt key give 0.
 */
#include "ui/qt/dialogs/QtKeyNames.h"

#include <gtest/gtest.h>

namespace kelvaro::qt {
namespace {

TEST(QtKeyNamesTest, StoredKeysHaveTheirQtKeys) {
    struct Case {
        int virtualKey;
        int qtKey;
    };
    const Case cases[] = {
        {65, 0x41},          // A
        {90, 0x5a},          // Z
        {48, 0x30},          // 0
        {112, 0x01000030},   // F1
        {116, 0x01000034},   // F5
        {135, 0x01000047},   // F24
        {32, 0x20},          // Space
        {46, 0x01000007},    // Delete
        {37, 0x01000012},    // Left
        {186, 0x3b},         // ;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.virtualKey);
        EXPECT_EQ(qtKeyOfVirtualKey(c.virtualKey), c.qtKey);
        EXPECT_EQ(virtualKeyOfQtKey(c.qtKey), c.virtualKey);
    }
    // Unknown numbers, 0 among them, map to 0; only this direction is checked for them.
    for (int unknown : {0, 7, 255, 8191}) EXPECT_EQ(qtKeyOfVirtualKey(unknown), 0) << unknown;
}

}  // namespace
}  // namespace kelvaro::qt
