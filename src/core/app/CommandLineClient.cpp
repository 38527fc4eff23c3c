/*
 * Carries out a command line that is not a plain run and returns what to print and the exit code.
 * Invalid and help lines are answered locally. A remote command is encoded and sent through
 * RunningCopy::ask, and its answer lines are fed into a RemoteAnswerReader. When no copy is
 * reached, --status falls back to storedStatus and every other verb exits with kExitNotRunning.
 */
#include "core/app/CommandLineClient.h"

#include "core/app/RemoteProtocol.h"
#include "translation/Translation.h"

namespace kelvaro {
namespace {

// Marked with N_ and translated with tr where they are printed.
constexpr const char* kNotRunning = N_("Kelvaro 没有运行。");
constexpr const char* kNoAnswer = N_("正在运行的 Kelvaro 没有应答这个命令。");

// A text as a whole number of lines; nothing for no text.
std::string asLines(const std::string& text) {
    // Empty text stays empty so nothing is printed; "ok" becomes "ok\n".
    if (text.empty() || text.back() == '\n') return text;
    return text + "\n";
}

CommandLineOutput askRunningCopy(const RemoteCommand& command, RunningCopy& copy,
                                 const std::function<ProgramStatus()>& storedStatus) {
    RemoteAnswerReader reader;
    // The callback returns true to stop reading: when a line cannot be added or the answer is
    // complete.
    const auto lines = copy.ask(
        EncodeRequest(command),
        [&reader](const std::string& line) { return !reader.addLine(line) || reader.complete(); },
        kAnswerTimeoutMs);
    // An empty result is taken as no running copy; only status has a local answer, read from the
    // settings.
    if (!lines) {
        if (command.verb != RemoteVerb::Status) return {kExitNotRunning, "", asLines(tr(kNotRunning))};
        const ProgramStatus status = storedStatus();
        return {0, asLines(command.json ? StatusJson(status) : StatusText(status)), ""};
    }
    // Lines came, but no complete answer was built from them, so the command counts as refused.
    if (!reader.complete()) return {kExitRefused, "", asLines(tr(kNoAnswer))};
    const RemoteAnswer& answer = reader.answer();
    // A zero exit code prints the answer text on out; any other code passes through with the text
    // on error.
    if (answer.exitCode == 0) return {0, asLines(answer.text), ""};
    return {answer.exitCode, "", asLines(answer.text)};
}

}  // namespace

CommandLineOutput RunCommandLine(const CommandLine& line, RunningCopy& copy,
                                 const std::function<ProgramStatus()>& storedStatus) {
    switch (line.kind) {
        case CommandLine::Kind::Invalid:
            return {kExitUsage, "", trf("kelvaro: %1\n请用 kelvaro --help 查看可用的选项。\n", {line.error})};
        case CommandLine::Kind::Help:
            return {0, CommandLineHelp(), ""};
        case CommandLine::Kind::Remote:
            return askRunningCopy(line.remote, copy, storedStatus);
        case CommandLine::Kind::Run:
            break;
    }
    // Run lines get a zero code and no output.
    return {};
}

}  // namespace kelvaro
