/*
 * Checks that hotKeyControlWord and storedHotKeyValue turn each stored hot-key value into the
 * control's word and back. It then checks that a HotKeyBox on a throwaway parent shows a value and
 * returns it unchanged.
 */
#include "ui/win32/HotKeyBox.h"

#include <gtest/gtest.h>

namespace kelvaro::win32 {
namespace {

struct HotKeyCase {
    const char* name;
    // The stored form keeps the key code in the low bits and adds flag values. 32768 becomes Alt
    // (4), and 8192 plus 16384 together become Shift and Ctrl (1 | 2).
    int stored;
    WORD control;  // key code low; high: Shift 1, Ctrl 2, Alt 4
};

class HotKeyBoxValues : public testing::TestWithParam<HotKeyCase> {};

TEST_P(HotKeyBoxValues, TheStoredValueShowsAndComesBackUnchanged) {
    EXPECT_EQ(hotKeyControlWord(GetParam().stored), GetParam().control);
    EXPECT_EQ(storedHotKeyValue(GetParam().control), GetParam().stored);

    // The STATIC window only hosts the box as its child. Destroying it at the end takes the child
    // with it.
    const HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPED, 0, 0, 200, 50, nullptr,
                                        nullptr, GetModuleHandleW(nullptr), nullptr);
    HotKeyBox box(parent, 10, {5, 5, 150, 25});
    ASSERT_NE(box.window(), nullptr);
    box.setValue(GetParam().stored);
    EXPECT_EQ(box.value(), GetParam().stored);
    DestroyWindow(parent);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HotKeyBoxValues,
    testing::Values(HotKeyCase{"None", 0, 0},
                    HotKeyCase{"AltF1", 32768 + VK_F1, MAKEWORD(VK_F1, 4)},
                    HotKeyCase{"CtrlShiftA", 16384 + 8192 + 'A',
                               MAKEWORD('A', 2 | 1)},
                    HotKeyCase{"AllThreeF12", 8192 + 16384 + 32768 + VK_F12,
                               MAKEWORD(VK_F12, 1 | 2 | 4)},
                    HotKeyCase{"PlainKey", VK_PAUSE, MAKEWORD(VK_PAUSE, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvaro::win32
