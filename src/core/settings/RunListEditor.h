#pragma once
// The run list window's logic, the same on every system: its buttons and what they do, the
// task's list it loads and saves. The window draws the list and does what only its toolkit
// can: the file dialog, the selection, the clipboard, dropped files.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/config/ConfigFile.h"
#include "core/shared/MessageDialog.h"
#include "core/shared/Place.h"
#include "core/shared/ProgramState.h"

namespace kelvaro {

class RunListView {
public:
    virtual ~RunListView() = default;
    virtual void setEntries(const std::vector<std::string>& entries) = 0;
    virtual std::vector<std::string> entries() const = 0;
    virtual void appendEntry(const std::string& path) = 0;
    virtual void removeSelectedEntries() = 0;
    // The system's file dialog; nothing when it was cancelled.
    virtual std::optional<std::string> chooseFile() = 0;
    // The current entry to the clipboard; nothing from an empty list.
    virtual void copyCurrentEntry() = 0;
    // `saved`: the list went into the file; else the file stays as it was.
    virtual void closeList(bool saved) = 0;
};

class RunListEditor {
public:
    RunListEditor(RunListView& view, ConfigFile& config, const ProgramState& state,
                  MessageDialog& errorBox)
        : view_(view), config_(config), state_(state), errorBox_(errorBox) {}

    // Each showing starts from the stored list of the task being set.
    void windowShown();
    void browse();
    void removeSelected() { view_.removeSelectedEntries(); }
    void clearList() { view_.setEntries({}); }
    // Stays open with everything gathered when the list could not be saved.
    void saveList();
    // The cancel button, the picture around the list, Escape.
    void closeList() { view_.closeList(false); }
    void fileDoubleClicked() { view_.copyCurrentEntry(); }

private:
    RunListView& view_;
    ConfigFile& config_;
    const ProgramState& state_;
    MessageDialog& errorBox_;
};

struct RunListButton {
    const char* name;     // object name, stable for tests and style sheets
    const char* caption;  // untranslated
    Place at;
    void (RunListEditor::*click)();
};

// Top to bottom, in tab order.
std::span<const RunListButton> RunListButtons();

}  // namespace kelvaro
