#pragma once
// The window and tray operations the main window's logic needs from the toolkit.
#include <functional>
#include <string>

namespace kelvaro {

enum class OptionBox { SoundCheckBox, TipsCheckBox };

class MainWindowShell {
public:
    virtual ~MainWindowShell() = default;

    // The tray icon component.
    virtual void setTrayIconVisible(bool visible) = 0;
    virtual bool isTrayIconShown() const = 0;
    // When on, minimising the application hides the window and shows the tray icon.
    virtual void setMinimizeToTray(bool on) = 0;
    virtual void minimizeApplication() = 0;
    virtual void hideTaskbarButton() = 0;
    // Restore, normal state, visible, foreground.
    virtual void showMainForm() = 0;
    // Hidden in the tray or minimised to the taskbar.
    virtual bool isApplicationMinimized() const = 0;
    virtual void bringToFront() = 0;
    // A close request; it passes mayClose like any other. Once the close is allowed, the
    // program ends whatever box or dialog is open, even before its event loop has run.
    virtual void closeMainWindow() = 0;

    virtual bool isTask1RadioChecked() const = 0;
    // Sets the box from code; its click handler runs only when the state changes.
    virtual void setOptionBox(OptionBox box, bool checked) = 0;
    virtual void storePlacement() = 0;  // positionStore_

    // Whether the desktop has a tray host now.
    virtual bool isSystemTrayAvailable() const = 0;
    // A message box that informs and does not block.
    virtual void showInformation(const std::string& text) = 0;

    virtual bool isOptionBoxChecked(OptionBox box) const = 0;
    virtual void setTrayToolTip(const std::string& text) = 0;
    // The title on the title bar, the taskbar and to screen readers.
    virtual void setWindowCaption(const std::string& caption) = 0;
    // Rehearsal: what a power request would have done, told without blocking.
    virtual void showRehearsalNotice(const std::string& text) = 0;
    // Runs `action` from the event loop after `milliseconds`.
    virtual void runLater(int milliseconds, std::function<void()> action) = 0;
    // The close path has run and the window accepted its close.
    virtual bool hasClosed() const = 0;
    // Ends the event loop, for a session that ends after the window has closed.
    virtual void quitEventLoop() = 0;
    // Start-up: the desktop's font before the placement is restored, and the size fixed
    // after it (fixing freezes whatever size the window has then). Nothing to do where the
    // toolkit sets both by itself.
    virtual void applySystemFont() = 0;
    virtual void fixSize() = 0;
    // The error box; returns when it is closed.
    virtual void showError(const std::string& text) = 0;
};

}  // namespace kelvaro
