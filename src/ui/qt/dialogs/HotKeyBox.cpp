/*
 * Turns key presses into the stored shortcut value and back, and shows that value in a
 * key-sequence box. A press is named through the desktop layout when the event carries a native
 * scan code, and otherwise through Qt's key with US shifted symbols undone. HotKeyBox takes every
 * press itself instead of letting the base class record chords. A one-shot timer marks the rest of
 * a gesture, so its later keys change nothing. setValue loads a value silently, while presses emit
 * combinationPressed or combinationRefused.
 */
#include "ui/qt/dialogs/HotKeyBox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringList>

#include "core/shared/ShortCut.h"
#include "ui/qt/dialogs/QtKeyNames.h"

namespace kelvaro::qt {

namespace {

// Length of a gesture: presses within this many milliseconds of a taken combination, or of the
// last non-modifier release after it, are ignored.
constexpr int kGestureMs = 1000;

// Any modifier outside these makes a press refused; Keypad is let through so number-pad keys pass,
// though shiftStateOf leaves it out of the value.
constexpr Qt::KeyboardModifiers kKeptModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::KeypadModifier;

unsigned shiftStateOf(Qt::KeyboardModifiers modifiers) {
    unsigned shift = ssNone;
    if (modifiers & Qt::ShiftModifier) shift |= ssShift;
    if (modifiers & Qt::ControlModifier) shift |= ssCtrl;
    if (modifiers & Qt::AltModifier) shift |= ssAlt;
    return shift;
}

Qt::KeyboardModifiers modifiersOf(unsigned shift) {
    Qt::KeyboardModifiers modifiers;
    if (shift & ssShift) modifiers |= Qt::ShiftModifier;
    if (shift & ssCtrl) modifiers |= Qt::ControlModifier;
    if (shift & ssAlt) modifiers |= Qt::AltModifier;
    return modifiers;
}

bool isModifierKey(int key) {
    switch (key) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_Hyper_L:
        case Qt::Key_Hyper_R:
        case Qt::Key_AltGr:
        case Qt::Key_Mode_switch:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_unknown:
            return true;
        default:
            return false;
    }
}

}  // namespace

int shortCutFromKeySequence(const QKeySequence& sequence) {
    if (sequence.isEmpty()) return 0;
    // Only the first chord counts; a Qt key the table lacks gives key code 0 with the modifiers
    // kept.
    const QKeyCombination chord = sequence[0];
    return MakeShortCut(virtualKeyOfQtKey(chord.key()), shiftStateOf(chord.keyboardModifiers()));
}

QKeySequence keySequenceFromShortCut(int value) {
    const SplitKey split = SplitShortCut(value);
    const int qtKey = qtKeyOfVirtualKey(split.keyCode);
    if (qtKey == 0) return {};
    return QKeySequence(QKeyCombination(modifiersOf(split.shift), Qt::Key(qtKey)));
}

QString shortCutText(int value) {
    const SplitKey split = SplitShortCut(value);
    const int qtKey = qtKeyOfVirtualKey(split.keyCode);
    if (qtKey == 0) return {};
    QStringList parts;
    // Fixed order Ctrl, Alt, Shift, whatever order they were pressed in: Shift+Ctrl+A reads "Ctrl
    // + Shift + A".
    if (split.shift & ssCtrl) parts << "Ctrl";
    if (split.shift & ssAlt) parts << "Alt";
    if (split.shift & ssShift) parts << "Shift";
    parts << QKeySequence(Qt::Key(qtKey)).toString(QKeySequence::NativeText);
    return parts.join(" + ");
}

std::optional<int> shortCutOfKeyPress(const QKeyEvent& event, const HotKeys& layout) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers & ~kKeptModifiers) return std::nullopt;
    KeyPress pressed;
    // A scan code of 0, as on a synthesized event, leaves the layout unasked.
    if (event.nativeScanCode() != 0) {
        pressed = layout.describeKeyPress(event.nativeScanCode(), event.nativeModifiers());
    }
    if (pressed.otherModifier) return std::nullopt;
    int virtualKey = pressed.virtualKey;
    // Without the layout's word, Qt's key is the shifted symbol ("!"): a US keyboard's
    // pairs give the key back.
    if (virtualKey == 0) {
        const bool shifted = modifiers & Qt::ShiftModifier;
        // Shift+1 with no answer from the layout: Qt reports '!', unshiftedUsKey gives '1', and
        // the table gives virtual key 49.
        virtualKey = virtualKeyOfQtKey(shifted ? unshiftedUsKey(event.key()) : event.key());
    }
    return MakeShortCut(virtualKey, shiftStateOf(modifiers));
}

HotKeyBox::HotKeyBox(const HotKeys& layout, QWidget* parent)
    : QKeySequenceEdit(parent), layout_(layout) {
    gesture_.setSingleShot(true);
    gesture_.setInterval(kGestureMs);
}

void HotKeyBox::setValue(int value) {
    // Stopping the timer lets the next press be taken at once.
    gesture_.stop();
    value_ = value;
    display(value);
}

void HotKeyBox::display(int value) {
    const QSignalBlocker blocker(this);
    setKeySequence(keySequenceFromShortCut(value));
    if (auto* line = findChild<QLineEdit*>()) {
        line->setText(shortCutText(value));
        // Setting a sequence puts the toolkit's own hint back.
        line->setPlaceholderText("请按下组合键");
    }
}

// The base class records up to four chords and names shifted keys by their symbol; the
// box takes the first chord of a gesture itself.
void HotKeyBox::keyPressEvent(QKeyEvent* event) {
    // Accepted and never passed on, so the base class records no chords of its own.
    event->accept();
    // Lone modifiers, held-key repeats and presses inside a running gesture leave the value as it
    // is.
    if (isModifierKey(event->key()) || gesture_.isActive() || event->isAutoRepeat()) return;
    const std::optional<int> value = shortCutOfKeyPress(*event, layout_);
    if (!value) {
        emit combinationRefused();
        return;
    }
    value_ = *value;
    display(value_);
    gesture_.start();
    emit combinationPressed(value_);
}

void HotKeyBox::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
    // Each non-modifier release restarts the timer, so a gesture ends one second after its last
    // key is let go; modifier releases do not extend it.
    if (gesture_.isActive() && !isModifierKey(event->key())) gesture_.start();
}

void HotKeyBox::focusOutEvent(QFocusEvent* event) {
    // Leaving the box ends any gesture, so the first key pressed on coming back is taken.
    gesture_.stop();
    QKeySequenceEdit::focusOutEvent(event);
}

}  // namespace kelvaro::qt
