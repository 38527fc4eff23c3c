#pragma once
// The window and tray operations the main window's logic needs from the toolkit.
#include <string>

namespace kelvaro {

enum class OptionBox { SoundCheckBox, TipsCheckBox };

class MainWindowShell {
public:
    virtual ~MainWindowShell() = default;

    // The tray icon component.
    virtual void setTrayIconVisible(bool visible) = 0;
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
    // The error box; returns when it is closed.
    virtual void showError(const std::string& text) = 0;
};

}  // namespace kelvaro
