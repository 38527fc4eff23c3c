#include "core/app/RemoteCommands.h"

#include "core/app/MainWindowLogic.h"
#include "core/shared/Task.h"

namespace kelvaro {
namespace {

std::string joined(const std::vector<std::string>& texts) {
    std::string text;
    for (const std::string& each : texts) text += (text.empty() ? "" : "\n") + each;
    return text;
}

}  // namespace

RemoteCommands::RemoteCommands(const ConfigFile& config, const Clock& clock, TaskEngine& engine,
                               MessageCapture& messages, RemoteWindow& window, bool rehearsal)
    : config_(config),
      clock_(clock),
      engine_(engine),
      messages_(messages),
      window_(window),
      rehearsal_(rehearsal) {}

std::string RemoteCommands::answerLine(const std::string& line) {
    const auto command = DecodeRequest(line);
    if (!command) return EncodeAnswer({kExitUsage, "不认识的命令"});
    return EncodeAnswer(handle(*command));
}

RemoteAnswer RemoteCommands::handle(const RemoteCommand& command) {
    switch (command.verb) {
        case RemoteVerb::Status:
            return {0, command.json ? StatusJson(status()) : StatusText(status())};
        case RemoteVerb::Start:
            return start(command.task);
        case RemoteVerb::Stop:
            return stop(command.task);
        case RemoteVerb::Pause:
            return pause(command.task);
        case RemoteVerb::Show:
            window_.showFromCommandLine();
            return {0, ""};
        case RemoteVerb::Quit:
            if (const std::string failure = window_.quitFromCommandLine(); !failure.empty())
                return {kExitRefused, failure + "\n" + kQuitsUnsavedText};
            return {0, ""};
    }
    return {kExitUsage, "不认识的命令"};
}

ProgramStatus RemoteCommands::status() const {
    ProgramStatus status;
    status.running = true;
    status.rehearsal = rehearsal_;
    for (int number : {1, 2}) {
        const TaskId task = taskFromNumber(number);
        TaskRunInfo run;
        if (engine_.isRunning(task))
            run.state = TaskRunWord::Started;
        else if (engine_.isPaused(task))
            run.state = TaskRunWord::Paused;
        const auto [minutes, seconds] = engine_.delayCountdown(task);
        // A stored delay may be billions of minutes: their seconds do not fit an int.
        run.delaySecondsLeft = std::int64_t{minutes} * 60 + seconds;
        status.tasks[number - 1] = ReadTaskStatus(config_, clock_, number, run);
    }
    return status;
}

// The start button is disabled while its task runs: there is nothing to press then.
RemoteAnswer RemoteCommands::start(int task) {
    const TaskId section = taskFromNumber(task);
    if (engine_.isRunning(section)) return {kExitRefused, std::string(taskName(section)) + "已经启动"};
    const auto shown = messages_.capture([&] { engine_.startButtonClick(section); });
    // A stored value that does not parse is reported in the window, not in a box.
    if (!engine_.isRunning(section))
        return {kExitRefused, shown.empty() ? std::string(taskName(section)) +
                                                  "没有启动，原因见程序窗口中的提示"
                                            : joined(shown)};
    return {0, joined(shown)};
}

RemoteAnswer RemoteCommands::stop(int task) {
    const TaskId section = taskFromNumber(task);
    if (!engine_.isRunning(section)) return {kExitRefused, std::string(taskName(section)) + "没有启动"};
    return {0, joined(messages_.capture([&] { engine_.stopButtonClick(section); }))};
}

RemoteAnswer RemoteCommands::pause(int task) {
    const TaskId section = taskFromNumber(task);
    if (!engine_.isRunning(section)) return {kExitRefused, std::string(taskName(section)) + "没有启动"};
    return {0, joined(messages_.capture([&] { engine_.PauseTask(section); }))};
}

ProgramStatus StoredStatus(const ConfigFile& config, const Clock& clock) {
    ProgramStatus status;
    for (int number : {1, 2}) status.tasks[number - 1] = ReadTaskStatus(config, clock, number, {});
    return status;
}

}  // namespace kelvaro
