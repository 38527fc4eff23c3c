// The hot-key box's reading of a key press: the key as the layout names it without Shift,
// and the modifiers the stored value cannot hold refused.
#include "ui/qt/dialogs/HotKeyBox.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <map>

namespace kelvaro::qt {
namespace {

constexpr std::uint32_t kSuperState = 0x40;  // Mod4 in the X key state

// A desktop layout that knows a few key codes, German-like: the key with code 16 prints
// "7" and, with Shift, "/".
struct FakeLayout : HotKeys {
    // The fake knows only these three codes; any other code, 0 included, gives key 0, and the
    // cases below show the result then comes from the key Qt reports.
    std::map<std::uint32_t, int> baseKeys{{10, '1'}, {16, '7'}, {19, '0'}};
    HotKeyResult registerHotKey(int, int, int) override { return HotKeyResult::Registered; }
    void unregisterHotKey(int) override {}
    void setHandler(std::function<void(int)>) override {}
    KeyPress describeKeyPress(std::uint32_t code, std::uint32_t state) const override {
        const auto found = baseKeys.find(code);
        // The second field depends only on the window system's state, so a Super bit counts even
        // when Qt reports no Meta modifier.
        return {found == baseKeys.end() ? 0 : found->second, (state & kSuperState) != 0};
    }
};

QKeyEvent press(int key, Qt::KeyboardModifiers modifiers, std::uint32_t code = 0,
                std::uint32_t state = 0) {
    // The code and state ride in the event as its native scan code and native modifiers, where the
    // layout reads them; the native virtual key stays 0.
    return QKeyEvent(QEvent::KeyPress, key, modifiers, code, 0, state);
}

TEST(HotKeyBoxTest, KeyPressesGiveTheUnshiftedKeyWithTheShiftBit) {
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        std::uint32_t code;  // 0: no word from the layout, as on the offscreen platform
        int value;
    };
    // A value is the key plus modifier bits, Shift being 8192 as two entries write it: Shift+1 is
    // 8192 + 49, the bare 1 value. With a known code the base key comes from the layout: code 16
    // gives '7' (55), so Qt's Key_Slash under Shift becomes 8192 + 55 = 8247.
    const Case cases[] = {
        {"Shift+1", Qt::Key_Exclam, Qt::ShiftModifier, 0, 8241},
        {"Shift+2", Qt::Key_At, Qt::ShiftModifier, 0, 8242},
        {"Shift+0", Qt::Key_ParenRight, Qt::ShiftModifier, 0, 8240},
        {"Shift+-", Qt::Key_Underscore, Qt::ShiftModifier, 0, 8192 + 189},
        {"Shift+=", Qt::Key_Plus, Qt::ShiftModifier, 0, 8192 + 187},
        {"Ctrl+Shift+/", Qt::Key_Question, Qt::ShiftModifier | Qt::ControlModifier, 0, 24767},
        {"Shift+`", Qt::Key_AsciiTilde, Qt::ShiftModifier, 0, 8192 + 192},
        {"Shift+A", Qt::Key_A, Qt::ShiftModifier, 0, 8257},
        {"Ctrl+Alt+A", Qt::Key_A, Qt::ControlModifier | Qt::AltModifier, 0, 49217},
        {"Alt+F5", Qt::Key_F5, Qt::AltModifier, 0, 32884},
        {"bare 1", Qt::Key_1, Qt::NoModifier, 0, 49},
        {"layout: Shift+7 prints /", Qt::Key_Slash, Qt::ShiftModifier, 16, 8247},
        {"layout: Shift+0 prints =", Qt::Key_Equal, Qt::ShiftModifier, 19, 8240},
        {"layout: Shift+1", Qt::Key_Exclam, Qt::ShiftModifier, 10, 8241},
        {"layout does not know the code", Qt::Key_Exclam, Qt::ShiftModifier, 99, 8241},
    };
    const FakeLayout layout;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No state is passed here, so the fake never reports Super and only the key and Qt's
        // modifiers decide the value.
        EXPECT_EQ(shortCutOfKeyPress(press(c.key, c.modifiers, c.code), layout), c.value);
    }
}

TEST(HotKeyBoxTest, ModifiersTheValueCannotHoldAreRefused) {
    struct Case {
        const char* name;
        Qt::KeyboardModifiers modifiers;
        std::uint32_t state;  // the window system's own modifier bits
    };
    // AltGr's state 0x80 shares no bit with kSuperState, so the fake reports nothing and the
    // refusal comes from Qt's GroupSwitchModifier alone; the Hyper case is the reverse, refused
    // through the state bit only.
    const Case cases[] = {
        {"Super+A", Qt::MetaModifier, kSuperState},
        {"Ctrl+Super+A", Qt::ControlModifier | Qt::MetaModifier, kSuperState | 0x4},
        {"AltGr+A", Qt::GroupSwitchModifier, 0x80},
        {"Hyper+A, which Qt does not report", Qt::NoModifier, kSuperState},
    };
    const FakeLayout layout;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shortCutOfKeyPress(press(Qt::Key_A, c.modifiers, 38, c.state), layout),
                  std::nullopt);
    }
}

TEST(HotKeyBoxTest, ValuesAreShownWithSpacedPlusSigns) {
    const std::pair<int, const char*> cases[] = {
        {8241, "Shift + 1"}, {49217, "Ctrl + Alt + A"}, {32880, "Alt + F1"},
        {57460, "Ctrl + Alt + Shift + F5"}, {65, "A"}, {0, ""}, {49152, ""}};
    // Modifier bits without a key, as 49152, show as empty text just as 0 does; 57460 traces as
    // 49152 + 8192 + 116, the F5 key under all three modifiers, printed Ctrl, Alt, Shift.
    for (const auto& [value, text] : cases) EXPECT_EQ(shortCutText(value), text) << value;
}

TEST(HotKeyBoxTest, TheBoxKeepsItsValueWhenARefusedChordIsPressed) {
    const FakeLayout layout;
    HotKeyBox box(layout, nullptr);
    // 49217 is the Ctrl+Alt+A value from the first test, so the shown text can be checked against
    // it.
    box.setValue(49217);
    QSignalSpy pressed(&box, &HotKeyBox::combinationPressed);
    QSignalSpy refused(&box, &HotKeyBox::combinationRefused);
    // Meta is a modifier the value cannot hold: the box must emit only combinationRefused and keep
    // both its value and its text.
    QTest::keyClick(&box, Qt::Key_B, Qt::MetaModifier);
    EXPECT_EQ(box.value(), 49217);
    EXPECT_EQ(box.findChild<QLineEdit*>()->text(), "Ctrl + Alt + A");
    EXPECT_EQ(refused.count(), 1);
    EXPECT_EQ(pressed.count(), 0);
    // The same combination as shown is a choice too.
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
    // Pressing the combination already held still emits combinationPressed; an unchanged value is
    // not suppressed.
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed[0][0].toInt(), 49217);
    EXPECT_EQ(box.keySequence(), QKeySequence("Ctrl+Alt+A"));
}

}  // namespace
}  // namespace kelvaro::qt
