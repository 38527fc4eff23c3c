#pragma once
// What the main window shows and where, the same on every system: the rows of both tasks,
// the option boxes, the menus. Places are in pixels at 96 DPI inside the client area below
// the title bar. A front end loops over these and maps each control to its command.
#include <span>

#include "core/app/Command.h"
#include "core/shared/Place.h"

namespace kelvaro {

inline constexpr int kMainWindowClientWidth = 611;
inline constexpr int kMainWindowClientHeight = 338;
inline constexpr Place kStatusPanelPlace{8, 82, 595, 210};
inline constexpr const char* kMainWindowCaption = "Kelvaro Ver 2.0";
inline constexpr const char* kRehearsalMark = "（演习）";
inline constexpr const char* kStatusLineHint = "单击后切换任务显示";

enum class ControlKind { Radio, StatusLine, Button, CheckBox };

struct MainWindowControl {
    Command command;  // what a click runs
    ControlKind kind;
    const char* name;     // object name, stable for tests and style sheets
    const char* caption;  // empty for the status line, which the core fills
    Place at;
    bool enabledAtStart = true;
    bool startsGroup = false;  // the first of a keyboard group (radio buttons, boxes)
};

// In tab order: task 1's row, task 2's row, the option boxes, the advanced settings button.
std::span<const MainWindowControl> MainWindowControls();

// The status line's background band behind a task's row.
Place StatusLineBand(TaskId task);

struct MenuItem {
    Command command;
    const char* caption;  // nullptr: a separator
};

// The title bar's control-box menu (and the Windows window menu).
std::span<const MenuItem> WindowMenu();
// The tray icon's context menu.
std::span<const MenuItem> TrayMenu();

}  // namespace kelvaro
