#include "core/app/RemoteCommands.h"

#include "core/app/MainWindowLogic.h"
#include "core/shared/Task.h"
#include "translation/Translation.h"

namespace kelvaro {
namespace {

std::string joined(const std::vector<std::string>& texts) {
    std::string text;
    for (const std::string& each : texts) text += (text.empty() ? "" : "\n") + each;
    return text;
}

// What was done, then what the window would have shown on the way.
RemoteAnswer done(TaskId task, const char* what, std::vector<std::string> shown) {
    shown.insert(shown.begin(), trf(what, {taskName(task)}));
    return {0, joined(shown)};
}

}  // namespace

RemoteCommands::RemoteCommands(const ConfigFile& config, const Clock& clock, TaskEngine& engine,
                               MessageCapture& messages, CommandSink& commands,
                               bool rehearsal)
    : config_(config),
      clock_(clock),
      engine_(engine),
      messages_(messages),
      commands_(commands),
      rehearsal_(rehearsal) {}

std::string RemoteCommands::answerLine(const std::string& line) {
    const auto command = DecodeRequest(line);
    if (!command) return EncodeAnswer({kExitUsage, tr("不认识的命令")});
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
            commands_.run(Command::AnotherCopyStarted);
            return {0, ""};
        // What can be saved is saved now, so that the answer tells whether it was; the
        // program ends after the answer has gone out.
        case RemoteVerb::Quit: {
            const std::string failure = commands_.beginQuit();
            commands_.runSoon(Command::Quit);
            if (failure.empty()) return {0, ""};
            return {kExitRefused, failure + "\n" + kQuitsUnsavedText};
        }
    }
    return {kExitUsage, tr("不认识的命令")};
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
        run.nextActionSecond = engine_.nextActionSecond(task);
        if (const auto condition = engine_.conditionStatus(task)) run.measured = condition->measured;
        status.tasks[number - 1] = ReadTaskStatus(config_, clock_, number, run);
    }
    return status;
}

// The start button is disabled while its task runs: there is nothing to press then.
RemoteAnswer RemoteCommands::start(int task) {
    const TaskId section = taskFromNumber(task);
    if (engine_.isRunning(section)) return {kExitRefused, trf("%1已经启动", {taskName(section)})};
    const auto shown = messages_.capture([&] { commands_.run(startCommand(section)); });
    // A stored value that does not parse is reported in the window, not in a box.
    if (!engine_.isRunning(section))
        return {kExitRefused, shown.empty() ? trf("%1没有启动，原因见程序窗口中的提示", {taskName(section)})
                                            : joined(shown)};
    return done(section, N_("%1已启动。"), shown);
}

// A paused task is kept to be started again with the program; stopping it cancels that,
// though the window's stop button is disabled while it is paused.
RemoteAnswer RemoteCommands::stop(int task) {
    const TaskId section = taskFromNumber(task);
    if (!engine_.isRunning(section) && !engine_.isPaused(section))
        return {kExitRefused, trf("%1没有启动", {taskName(section)})};
    const auto shown = messages_.capture([&] { commands_.run(stopCommand(section)); });
    // A failure was shown in a box: its text is the answer.
    if (engine_.isRunning(section) || engine_.isPaused(section))
        return {kExitRefused, joined(shown)};
    return done(section, N_("%1已停止。"), shown);
}

RemoteAnswer RemoteCommands::pause(int task) {
    const TaskId section = taskFromNumber(task);
    if (!engine_.isRunning(section)) return {kExitRefused, trf("%1没有启动", {taskName(section)})};
    const auto shown = messages_.capture([&] { commands_.run(pauseCommand(section)); });
    if (!engine_.isPaused(section)) return {kExitRefused, joined(shown)};
    return done(section, N_("%1已暂停。"), shown);
}

ProgramStatus StoredStatus(const ConfigFile& config, const Clock& clock) {
    ProgramStatus status;
    for (int number : {1, 2}) status.tasks[number - 1] = ReadTaskStatus(config, clock, number, {});
    return status;
}

}  // namespace kelvaro
