#pragma once
// The hot-key box of the advanced settings: it holds one combination as the stored 16-bit
// shortcut value and shows it as "Ctrl + Alt + A".
#include <QKeySequenceEdit>
#include <QTimer>
#include <optional>

#include "platform/HotKeys.h"

class QKeyEvent;

namespace kelvaro::qt {

// The stored value and the box's first chord, both ways; a key the table does not know
// gives key code 0, a stored code it does not know an empty box.
int shortCutFromKeySequence(const QKeySequence& sequence);
QKeySequence keySequenceFromShortCut(int value);
// "Shift + 1"; empty for a key code the table does not know.
QString shortCutText(int value);

// The value of a pressed key, named as the keyboard layout in use names it without Shift
// (Shift+1 is Shift and the key "1", whatever the layout prints on it); nullopt when a
// modifier the value cannot hold (Super, Meta, Hyper, AltGr) is down.
std::optional<int> shortCutOfKeyPress(const QKeyEvent& event, const HotKeys& layout);

class HotKeyBox : public QKeySequenceEdit {
    Q_OBJECT
public:
    // `layout` is asked what a pressed key is on the desktop's keyboard layout.
    HotKeyBox(const HotKeys& layout, QWidget* parent);

    int value() const { return value_; }
    // From the file: no signal.
    void setValue(int value);

signals:
    // Every combination the user presses, the one already shown included.
    void combinationPressed(int value);
    // A combination with a modifier the value cannot hold; the box keeps its value.
    void combinationRefused();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void display(int value);

    const HotKeys& layout_;
    int value_ = 0;
    // Keys pressed within a moment of a taken combination are the rest of one gesture (the
    // box keeps a single chord), not a new choice.
    QTimer gesture_;
};

}  // namespace kelvaro::qt
