#pragma once
// Start with the desktop session: the main window's box "系统启动时自动运行本程序", the
// one-time question shortly after a start, and the warnings when the change is refused.
#include <string>

#include "core/config/ConfigFile.h"
#include "core/shared/MessageDialog.h"
#include "platform/AutostartEntries.h"

namespace kelvaro {

inline constexpr const char* kRunValueName = "VeskSD";

// What the logic needs from the main window. Setters never run handlers.
class AutoRunView {
public:
    virtual ~AutoRunView() = default;
    virtual bool autoStartChecked() const = 0;  // AutoStartCheckBox
    virtual void setAutoStartChecked(bool checked) = 0;
    virtual void setSleepTimerEnabled(bool enabled) = 0;
    virtual bool isShowing() const = 0;
    virtual void clearFocus() = 0;  // backgroundClicked
    // the auto-run question, centred on the main window: true for "是".
    virtual bool askAutoRunQuestion() = 0;
};

class AutoRun {
public:
    AutoRun(ConfigFile& config, AutostartEntries& entries, AutoRunView& view,
            MessageDialog& messages, std::string executablePath)
        : config_(config),
          entries_(entries),
          view_(view),
          messages_(messages),
          executablePath_(std::move(executablePath)) {}

    void autoStartBoxToggled();
    void autoRunQuestionDue();

    // At start-up: the box shows whether the entry exists.
    void RestoreAutoStartBox();
    // Last at start-up, after a session start has hidden the window: arms the question while
    // it is still to be asked.
    void ArmAutoRunQuestion();

    RunCommand runCommand() const { return {executablePath_, {"/autorun"}}; }

private:
    // A change of the box made in code runs its click handler, as a click would.
    void setBoxFromCode(bool checked);
    void switchOn();
    void switchOff();
    // Sets the box back after a failure; a failure during that is not undone again.
    void revertBox(bool checked);
    void showWarning(const char* text);

    ConfigFile& config_;
    AutostartEntries& entries_;
    AutoRunView& view_;
    MessageDialog& messages_;
    std::string executablePath_;
    bool reverting_ = false;
};

}  // namespace kelvaro
