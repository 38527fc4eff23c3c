/*
 * Tests how the program's arguments are parsed and the line protocol it shares with a running
 * copy. ParseCommandLine sorts the arguments into a plain run, help, a remote command, or an
 * invalid line with an error. EncodeRequest and DecodeRequest must round-trip every command and
 * refuse anything inexact. EncodeAnswer and RemoteAnswerReader must carry any text and code across
 * newline-ended lines.
 */
#include <gtest/gtest.h>

#include "core/app/CommandLine.h"
#include "core/app/RemoteProtocol.h"

namespace kelvaro {
namespace {

using Kind = CommandLine::Kind;

// remote is compared only for Remote lines; runArguments holds what a plain run passes on, empty
// by default.
struct ParseCase {
    std::vector<std::string> arguments;
    Kind kind;
    RemoteCommand remote;
    bool rehearse = false;
    std::vector<std::string> runArguments = {};
};

class ParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, ReadsTheArguments) {
    const ParseCase& c = GetParam();
    const CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.kind, c.kind) << line.error;
    EXPECT_EQ(line.rehearse, c.rehearse);
    EXPECT_EQ(line.runArguments, c.runArguments);
    if (c.kind == Kind::Remote) {
        EXPECT_EQ(line.remote, c.remote);
    }
}

// Run arguments such as /autorun (in any case) and "-session abc" pass through unchanged.
// --rehearse is removed and sets rehearse in either position. Help wins over a remote command.
// --json may come before or after --status. A task number may follow as a separate argument or
// after "=".
INSTANTIATE_TEST_SUITE_P(
    CommandLine, ParseTest,
    ::testing::Values(
        ParseCase{{}, Kind::Run, {}},
        ParseCase{{"/autorun"}, Kind::Run, {}, false, {"/autorun"}},
        ParseCase{{"/AutoRun"}, Kind::Run, {}, false, {"/AutoRun"}},
        ParseCase{{"--rehearse"}, Kind::Run, {}, true},
        ParseCase{{"-session", "abc"}, Kind::Run, {}, false, {"-session", "abc"}},
        ParseCase{{"/autorun", "--rehearse"}, Kind::Run, {}, true, {"/autorun"}},
        ParseCase{{"--rehearse", "/autorun"}, Kind::Run, {}, true, {"/autorun"}},
        ParseCase{{"--help"}, Kind::Help, {}},
        ParseCase{{"-h"}, Kind::Help, {}},
        ParseCase{{"--status", "--help"}, Kind::Help, {}},
        ParseCase{{"--status"}, Kind::Remote, {RemoteVerb::Status, 0, false}},
        ParseCase{{"--status", "--json"}, Kind::Remote, {RemoteVerb::Status, 0, true}},
        ParseCase{{"--json", "--status"}, Kind::Remote, {RemoteVerb::Status, 0, true}},
        ParseCase{{"--start", "1"}, Kind::Remote, {RemoteVerb::Start, 1}},
        ParseCase{{"--start=2"}, Kind::Remote, {RemoteVerb::Start, 2}},
        ParseCase{{"--stop", "2"}, Kind::Remote, {RemoteVerb::Stop, 2}},
        ParseCase{{"--pause", "1"}, Kind::Remote, {RemoteVerb::Pause, 1}},
        ParseCase{{"--show"}, Kind::Remote, {RemoteVerb::Show}},
        ParseCase{{"--quit"}, Kind::Remote, {RemoteVerb::Quit}}));

class RejectTest : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(RejectTest, SaysWhyAndIsInvalid) {
    const CommandLine line = ParseCommandLine(GetParam());
    EXPECT_EQ(line.kind, Kind::Invalid);
    EXPECT_FALSE(line.error.empty());
}

// Rejected lines include unknown options and a bare "--". Also rejected: a missing, out-of-range
// or non-numeric task, or an empty value after "=". So are two commands, --json without --status
// or beside another command, and a value on --status. Last come --rehearse with a remote command,
// any extra argument, and run arguments next to a remote command.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, RejectTest,
    ::testing::Values(std::vector<std::string>{"--frobnicate"}, std::vector<std::string>{"--"},
                      std::vector<std::string>{"--start"}, std::vector<std::string>{"--start", "3"},
                      std::vector<std::string>{"--stop", "0"},
                      std::vector<std::string>{"--pause", "one"},
                      std::vector<std::string>{"--start=", "1"},
                      std::vector<std::string>{"--start", "1", "--stop", "2"},
                      std::vector<std::string>{"--json"},
                      std::vector<std::string>{"--start", "1", "--json"},
                      std::vector<std::string>{"--status=1"},
                      std::vector<std::string>{"--status", "--rehearse"},
                      std::vector<std::string>{"--start", "1", "2"},
                      std::vector<std::string>{"--start=1", "2"},
                      std::vector<std::string>{"--status", "extra"},
                      std::vector<std::string>{"extra", "--status"},
                      std::vector<std::string>{"--show", "/autorun"},
                      std::vector<std::string>{"--quit", "-session", "abc"}));

// The error names the left-over argument, also when it follows --json.
TEST(CommandLineReject, NamesTheExtraArgument) {
    EXPECT_EQ(ParseCommandLine({"--start", "1", "2"}).error, "多余的参数：2");
    EXPECT_EQ(ParseCommandLine({"--status", "--json", "extra"}).error, "多余的参数：extra");
}

TEST(CommandLineHelp, NamesEveryOption) {
    const std::string help = CommandLineHelp();
    for (const char* option : {"--status", "--json", "--start", "--stop", "--pause", "--show",
                               "--quit", "--rehearse", "--help", "/autorun"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

// ---- The lines on the socket ----

TEST(RemoteRequest, EveryCommandReadsBackAsItself) {
    // Each encoded line must end in a newline and decode back to an equal command.
    const RemoteCommand commands[] = {
        {RemoteVerb::Status, 0, false}, {RemoteVerb::Status, 0, true}, {RemoteVerb::Start, 1},
        {RemoteVerb::Start, 2},         {RemoteVerb::Stop, 1},         {RemoteVerb::Pause, 2},
        {RemoteVerb::Show},             {RemoteVerb::Quit}};
    for (const RemoteCommand& command : commands) {
        const std::string line = EncodeRequest(command);
        EXPECT_EQ(line.back(), '\n');
        EXPECT_EQ(DecodeRequest(line), command) << line;
    }
}

TEST(RemoteRequest, OnlyExactRequestsAreRead) {
    // Refused: empty lines, unknown or upper-case words, trailing or leading spaces, a missing or
    // out-of-range task, extra words, and a task with a leading zero.
    for (const char* line :
         {"", "\n", "7558\n", "status  \n", "STATUS\n", "start\n", "start 3\n", "start 1 2\n",
          " stop 1\n", "show json\n", "quit now\n", "set Task1 RunOption 1\n", "start 01\n"})
        EXPECT_FALSE(DecodeRequest(line)) << line;
    EXPECT_FALSE(DecodeRequest("status" + std::string(kLongestRequest, ' ')));
    // A carriage return before the newline is accepted.
    EXPECT_TRUE(DecodeRequest("status\r\n"));
}

TEST(RemoteAnswer, TextAndCodeSurviveTheLines) {
    // Empty text, text spread over several lines, a line starting with the bar prefix, and text
    // that looks like an end line must all survive.
    const RemoteAnswer answers[] = {{0, ""}, {1, "任务一已经启动"}, {0, "一\n二\n| 三"},
                                    {3, "end 0"}};
    for (const RemoteAnswer& answer : answers) {
        RemoteAnswerReader reader;
        const std::string encoded = EncodeAnswer(answer);
        std::size_t begin = 0;
        // Feeds the encoded answer one line at a time, each piece keeping its newline.
        while (begin < encoded.size()) {
            const std::size_t end = encoded.find('\n', begin);
            ASSERT_TRUE(reader.addLine(encoded.substr(begin, end - begin + 1)));
            begin = end + 1;
        }
        ASSERT_TRUE(reader.complete());
        EXPECT_EQ(reader.answer(), answer);
    }
}

TEST(RemoteAnswer, AStrangeLineBreaksTheAnswer) {
    RemoteAnswerReader reader;
    EXPECT_TRUE(reader.addLine("| 好\n"));
    // Once a line of unknown form has been read, the reader refuses every further line, even a
    // valid end, and never completes.
    EXPECT_FALSE(reader.addLine("7558\n"));
    EXPECT_FALSE(reader.addLine("end 0\n"));
    EXPECT_FALSE(reader.complete());
    RemoteAnswerReader badCode;
    // An end line with a non-numeric code is refused even as the first line.
    EXPECT_FALSE(badCode.addLine("end zero\n"));
}

}  // namespace
}  // namespace kelvaro
