/*
 * Stands in for the main window's shell with plain fields. Setters store into a field and queries
 * read one back, while actions whose order matters push a name onto calls. Minimizing and showing
 * move the window between the visible, minimized and tray states, so isApplicationMinimized
 * reflects earlier calls. runLater runs its action at once.
 */
#pragma once
// A fake of the main window's shell, recording what it is asked; the hot keys are in fakes/.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/app/MainWindowShell.h"
#include "fakes/PlatformFakes.h"

namespace kelvaro {

class FakeShell : public MainWindowShell {
public:
    // Start state: the window is shown and not minimized, the tray icon is hidden but the tray is
    // available, and Task1 is ticked.
    bool windowVisible = true;
    bool minimized = false;
    bool trayVisible = false;
    bool minimizeToTray = false;
    bool task1Checked = true;
    bool trayAvailable = true;
    std::vector<std::string> informations;
    std::vector<std::string> errors;
    // Only these two boxes are present at first, and isOptionBoxChecked uses at, so it throws for
    // any box not set before.
    std::map<OptionBox, bool> boxes{{OptionBox::SoundCheckBox, false},
                                    {OptionBox::TipsCheckBox, false}};
    // Names of order-sensitive calls, in the order they happened, for tests to compare as a whole
    // list.
    std::vector<std::string> calls;

    void setTrayIconVisible(bool visible) override { trayVisible = visible; }
    bool isTrayIconShown() const override { return trayVisible; }
    void setMinimizeToTray(bool on) override { minimizeToTray = on; }
    // With minimizeToTray on, minimizing hides the window and shows the tray icon; otherwise it
    // only marks the window minimized.
    void minimizeApplication() override {
        calls.push_back("minimize");
        if (minimizeToTray) {
            windowVisible = false;
            trayVisible = true;
        } else {
            minimized = true;
        }
    }
    void hideTaskbarButton() override { windowVisible = false; }
    void showMainForm() override {
        calls.push_back("showMainForm");
        windowVisible = true;
        minimized = false;
    }
    // A hidden window also counts as minimized, so a window sent to the tray reads as minimized.
    bool isApplicationMinimized() const override { return !windowVisible || minimized; }
    void bringToFront() override { calls.push_back("bringToFront"); }
    void closeMainWindow() override { calls.push_back("close"); }
    bool isTask1RadioChecked() const override { return task1Checked; }
    void setOptionBox(OptionBox box, bool checked) override { boxes[box] = checked; }
    void storePlacement() override { calls.push_back("storePlacement"); }
    bool isSystemTrayAvailable() const override { return trayAvailable; }
    void showInformation(const std::string& text) override { informations.push_back(text); }
    void showError(const std::string& text) override {
        calls.push_back("error");
        errors.push_back(text);
    }
    bool isOptionBoxChecked(OptionBox box) const override { return boxes.at(box); }
    void setTrayToolTip(const std::string& text) override { toolTip = text; }
    void setWindowCaption(const std::string& text) override { caption = text; }
    // Rehearsal notices go into the same list as showInformation, so tests see both kinds of
    // message together.
    void showRehearsalNotice(const std::string& text) override { informations.push_back(text); }
    // Runs at once: a fake has no event loop.
    void runLater(int, std::function<void()> action) override { action(); }
    bool hasClosed() const override { return false; }
    void quitEventLoop() override { calls.push_back("quitEventLoop"); }
    void applySystemFont() override {}
    void fixSize() override {}

    std::string toolTip;
    std::string caption;
};

}  // namespace kelvaro
