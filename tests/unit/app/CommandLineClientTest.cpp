// A start with options as every system runs it: what it prints where, and its exit code,
// with the running copy behind a scripted channel.
#include <gtest/gtest.h>

#include <optional>

#include "core/app/CommandLineClient.h"
#include "core/app/RemoteProtocol.h"

namespace kelvaro {
namespace {

// The running copy as a list of answer lines; nullopt for none running.
class ScriptedCopy : public RunningCopy {
public:
    std::optional<std::vector<std::string>> answer;
    std::vector<std::string> requests;
    // Records every request and checks that the client waits kAnswerTimeoutMs. It hands back the
    // scripted lines up to and including the first one isLast accepts; a script with no such line
    // is returned whole.
    std::optional<std::vector<std::string>> ask(
        const std::string& request, const std::function<bool(const std::string&)>& isLast,
        int timeoutMs) override {
        requests.push_back(request);
        EXPECT_EQ(timeoutMs, kAnswerTimeoutMs);
        if (!answer) return std::nullopt;
        std::vector<std::string> read;
        for (const std::string& line : *answer) {
            read.push_back(line);
            if (isLast(line)) break;
        }
        return read;
    }
};

class CommandLineClientTest : public testing::Test {
protected:
    ScriptedCopy copy;
    int storedReads = 0;

    CommandLineOutput run(const std::vector<std::string>& arguments) {
        // Runs the whole path: ParseCommandLine, then RunCommandLine against the scripted copy.
        // The status reader counts its calls and returns a default ProgramStatus.
        return RunCommandLine(ParseCommandLine(arguments), copy, [this] {
            ++storedReads;
            return ProgramStatus{};
        });
    }
};

// Help and an unknown option are answered without asking the copy: help exits 0 with the help
// text, and a bad option exits kExitUsage with an error naming it.
TEST_F(CommandLineClientTest, HelpAndABadOptionNeedNoRunningCopy) {
    const CommandLineOutput help = run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out, CommandLineHelp());
    const CommandLineOutput bad = run({"--restart"});
    EXPECT_EQ(bad.exitCode, kExitUsage);
    EXPECT_EQ(bad.error, "kelvaro: 未知的选项：--restart\n请用 kelvaro --help 查看可用的选项。\n");
    EXPECT_TRUE(copy.requests.empty());
}

TEST_F(CommandLineClientTest, WithoutARunningCopyStatusReadsTheFileAndTheRestEndsWithThree) {
    const CommandLineOutput status = run({"--status"});
    EXPECT_EQ(status.exitCode, 0);
    // rfind at position 0 checks that the output starts with the not-running line.
    EXPECT_EQ(status.out.rfind("Kelvaro 没有运行。\n", 0), 0u) << status.out;
    EXPECT_EQ(storedReads, 1);
    // With no copy running, every other command prints the not-running line to error, prints
    // nothing to out and exits kExitNotRunning.
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"--start", "1"}, {"--stop", "2"}, {"--pause", "1"}, {"--show"}, {"--quit"}}) {
        const CommandLineOutput refused = run(arguments);
        EXPECT_EQ(refused.exitCode, kExitNotRunning) << arguments.front();
        EXPECT_EQ(refused.error, "Kelvaro 没有运行。\n");
        EXPECT_EQ(refused.out, "");
    }
    EXPECT_EQ(storedReads, 1) << "only --status reads the file";
}

// Lines starting with a bar carry the text and "end N" carries the code: with code 0 the text goes
// to out, with 1 to error. An answer with no end line, or with a line of neither form, exits 1
// with the client's own no-answer error.
TEST_F(CommandLineClientTest, TheAnswerGoesToOutputOrErrorByItsCode) {
    struct Case {
        std::vector<std::string> arguments;
        std::string request;
        std::vector<std::string> answer;
        CommandLineOutput printed;
    } cases[] = {
        {{"--status", "--json"}, "status json\n", {"| {\"running\":true}", "end 0"},
         {0, "{\"running\":true}\n", ""}},
        {{"--start", "1"}, "start 1\n", {"| 任务一已经启动", "end 1"}, {1, "", "任务一已经启动\n"}},
        {{"--quit"}, "quit\n", {"end 0"}, {0, "", ""}},
        {{"--stop", "2"}, "stop 2\n", {"| 任务二没有启动"},
         {1, "", "正在运行的 Kelvaro 没有应答这个命令。\n"}},
        {{"--show"}, "show\n", {"nonsense", "end 0"},
         {1, "", "正在运行的 Kelvaro 没有应答这个命令。\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        copy.requests.clear();
        copy.answer = c.answer;
        const CommandLineOutput result = run(c.arguments);
        // Each run sends exactly one request, in its encoded form.
        EXPECT_EQ(copy.requests, std::vector<std::string>{c.request});
        EXPECT_EQ(result.exitCode, c.printed.exitCode);
        EXPECT_EQ(result.out, c.printed.out);
        EXPECT_EQ(result.error, c.printed.error);
    }
    // While a copy answers, the settings file is never read, not even for status.
    EXPECT_EQ(storedReads, 0);
}

}  // namespace
}  // namespace kelvaro
