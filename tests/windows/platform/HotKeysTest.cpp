/*
 * Tests Win32HotKeys against the system's hot key table: two instances compete for one key,
 * registering an identifier again swaps its key, key code zero frees the old key without taking a
 * new one, and a posted WM_HOTKEY reaches the handler.
 */
#include "platform/windows/Win32HotKeys.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvaro {
namespace {

void deliverPostedMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

TEST(Win32HotKeys, RegistersReplacesAndReportsAKeyHeldElsewhere) {
    Win32HotKeys ours, other;
    ASSERT_NE(ours.window(), nullptr);
    EXPECT_EQ(ours.registerHotKey(9527, MOD_ALT, VK_F1), HotKeyResult::Registered);
    // Alt+F1 is already held by ours, so the other instance gets Taken even with a different
    // identifier.
    EXPECT_EQ(other.registerHotKey(1, MOD_ALT, VK_F1), HotKeyResult::Taken);

    EXPECT_EQ(ours.registerHotKey(9527, MOD_CONTROL | MOD_SHIFT, VK_F2), HotKeyResult::Registered);
    // Once 9527 has moved to Ctrl+Shift+F2, Alt+F1 is free again.
    EXPECT_EQ(other.registerHotKey(1, MOD_ALT, VK_F1), HotKeyResult::Registered)
        << "registering the identifier again frees its previous key";
    other.unregisterHotKey(1);
    EXPECT_EQ(ours.registerHotKey(9527, MOD_ALT, VK_F1), HotKeyResult::Registered);
}

TEST(Win32HotKeys, KeyCodeZeroRegistersNothingAndFreesTheOldKey) {
    Win32HotKeys ours, other;
    ASSERT_EQ(ours.registerHotKey(9527, MOD_ALT, VK_F3), HotKeyResult::Registered);
    EXPECT_EQ(ours.registerHotKey(9527, MOD_ALT, 0), HotKeyResult::NoSuchKey);
    EXPECT_EQ(other.registerHotKey(9527, MOD_ALT, VK_F3), HotKeyResult::Registered);
}

TEST(Win32HotKeys, APressReachesTheHandlerWithItsIdentifier) {
    Win32HotKeys keys;
    std::vector<int> pressed;
    keys.setHandler([&pressed](int id) { pressed.push_back(id); });
    // The press is posted rather than typed, wParam carrying the identifier, and is dispatched on
    // this thread.
    PostMessageW(keys.window(), WM_HOTKEY, 9527, MAKELPARAM(MOD_ALT, VK_F1));
    deliverPostedMessages();
    EXPECT_EQ(pressed, std::vector<int>{9527});
}

}  // namespace
}  // namespace kelvaro
