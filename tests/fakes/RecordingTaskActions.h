/*
 * Records the notices, task actions, quits and restarts the core asks for, each as a Call. A Call
 * holds the kind, the task's section text and the clock's formatted time at the moment of the
 * call. Moving a fake clock between calls therefore shows up in the times. An optional journal
 * shared with other recording fakes receives the kind alone, for checks on order across fakes.
 */
#pragma once
// Records the notices, actions, quit and restart the core asks for, with the clock's time.
#include <ostream>
#include <string>
#include <vector>

#include "core/engine/TaskActions.h"
#include "core/time/DateTime.h"
#include "core/time/TimeText.h"

namespace kelvaro {

class RecordingTaskActions : public TaskActions, public ProgramControl {
public:
    // The defaulted equality lets a test compare whole vectors of expected calls, and operator<<
    // prints a mismatched Call readably.
    struct Call {
        std::string what;  // "notice", "action", "quit", "restart"
        std::string task;
        std::string at;  // "yyyy-M-d hh:mm:ss" of the clock
        friend bool operator==(const Call&, const Call&) = default;
        // For a test's failure message.
        friend std::ostream& operator<<(std::ostream& out, const Call& call) {
            return out << call.what << " " << call.task << " " << call.at;
        }
    };

    // The clock is held by reference, so it must outlive this recorder.
    explicit RecordingTaskActions(const Clock& clock, std::vector<std::string>* journal = nullptr)
        : clock_(clock), journal_(journal) {}

    std::vector<Call> calls;
    bool quitting = false;

    void ShowTaskNotice(TaskId task) override { record("notice", taskSection(task)); }
    void ExecuteTaskAction(TaskId task) override { record("action", taskSection(task)); }
    // Quit and restart carry an empty task.
    void quitProgram() override { record("quit", ""); }
    void RestartSelf() override { record("restart", ""); }
    // Returns the test-set flag only; quitProgram does not change it.
    bool isQuitting() const override { return quitting; }

    // Keeps the calls of one kind in their recorded order.
    std::vector<Call> callsOf(const std::string& what) const {
        std::vector<Call> found;
        for (const Call& call : calls)
            if (call.what == what) found.push_back(call);
        return found;
    }

private:
    void record(const std::string& what, const std::string& task) {
        // The time is read from the clock at the moment of the call.
        calls.push_back({what, task, formatDateTime(clock_.now())});
        if (journal_) journal_->push_back(what);
    }

    const Clock& clock_;
    std::vector<std::string>* journal_;
};

}  // namespace kelvaro
