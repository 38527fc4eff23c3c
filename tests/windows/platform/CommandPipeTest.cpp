// The command line's pipe: a later start's requests answered from the running copy's
// message loop (any loop, a nested one as well), never blocking it; a pipe for this user
// alone; one copy per name; what a slow, silent or ending copy gives the client.
#include "platform/windows/CommandPipe.h"

#include <aclapi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "platform/windows/CurrentUser.h"

namespace kelvaro {
namespace {

using namespace std::chrono_literals;

std::wstring testPipeName(const char* test) {
    return commandPipeName(L"Kelvaro pipe test " + std::to_wstring(GetCurrentProcessId()) + L" " +
                           std::wstring(test, test + std::char_traits<char>::length(test)));
}

bool endsAnswer(const std::string& line) {
    return line.rfind("end ", 0) == 0;
}

// A request answered with the line it came with and its end, as the protocol has them.
std::string echo(const std::string& line) {
    return "| " + line.substr(0, line.size() - 1) + "\nend 0\n";
}

using Answer = std::optional<std::vector<std::string>>;

// Asks on another thread, as a later start does, while this thread runs the message loop.
std::future<Answer> askLater(const std::wstring& name, std::string request, int timeoutMs = 5000) {
    return std::async(std::launch::async, [name, request, timeoutMs] {
        return CommandPipeClient(name).ask(request, endsAnswer, timeoutMs);
    });
}

// The message loop until `answer` is there (or ten seconds have passed).
Answer pumpUntil(std::future<Answer>& answer) {
    const auto giveUp = std::chrono::steady_clock::now() + 10s;
    while (answer.wait_for(0s) != std::future_status::ready &&
           std::chrono::steady_clock::now() < giveUp) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
    return answer.get();
}

TEST(CommandPipe, EachRequestIsAnsweredFromTheMessageLoop) {
    std::vector<std::string> served;
    CommandPipeServer server(testPipeName("answers"), [&](const std::string& line) {
        served.push_back(line);
        return echo(line);
    });
    ASSERT_TRUE(server.listening()) << server.errorText();
    for (const std::string request : {"status\n", "start 1\n", "status json\n"}) {
        auto answer = askLater(testPipeName("answers"), request);
        const Answer lines = pumpUntil(answer);
        ASSERT_TRUE(lines);
        EXPECT_EQ(*lines, (std::vector<std::string>{"| " + request.substr(0, request.size() - 1),
                                                    "end 0"}));
    }
    EXPECT_EQ(served, (std::vector<std::string>{"status\n", "start 1\n", "status json\n"}));
}

TEST(CommandPipe, WithoutARunningCopyTheClientSaysSoAtOnce) {
    const auto before = std::chrono::steady_clock::now();
    EXPECT_FALSE(CommandPipeClient(testPipeName("nobody")).ask("status\n", endsAnswer, 5000));
    EXPECT_LT(std::chrono::steady_clock::now() - before, 2s);
    EXPECT_FALSE(CommandPipeClient(L"").ask("status\n", endsAnswer, 5000));
}

TEST(CommandPipe, TheNameIsTheUsersAndOnlyOneCopyHasIt) {
    const std::wstring name = testPipeName("one copy");
    EXPECT_NE(name.find(L"\\\\.\\pipe\\Kelvaro pipe test "), std::wstring::npos);
    EXPECT_NE(name.find(L"-" + currentUserSid() + L"-"), std::wstring::npos);
    CommandPipeServer first(name, echo);
    ASSERT_TRUE(first.listening()) << first.errorText();
    CommandPipeServer second(name, echo);
    EXPECT_FALSE(second.listening()) << "the first instance of a name is made once";
}

TEST(CommandPipe, OnlyTheUserMayOpenIt) {
    const std::wstring name = testPipeName("security");
    CommandPipeServer server(name, echo);
    ASSERT_TRUE(server.listening()) << server.errorText();
    const HANDLE pipe = CreateFileW(name.c_str(), READ_CONTROL, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE) << GetLastError();
    PSID owner = nullptr;
    PACL access = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_EQ(GetSecurityInfo(pipe, SE_KERNEL_OBJECT,
                              OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner,
                              nullptr, &access, nullptr, &descriptor),
              static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_TRUE(isCurrentUser(owner));
    ASSERT_NE(access, nullptr);
    ASSERT_EQ(access->AceCount, 1);
    ACCESS_ALLOWED_ACE* entry = nullptr;
    ASSERT_TRUE(GetAce(access, 0, reinterpret_cast<void**>(&entry)));
    EXPECT_EQ(entry->Header.AceType, ACCESS_ALLOWED_ACE_TYPE);
    EXPECT_TRUE(isCurrentUser(&entry->SidStart));
    LocalFree(descriptor);
    CloseHandle(pipe);
}

TEST(CommandPipe, ACopyThatDoesNotAnswerInTimeGivesNoLines) {
    const std::wstring name = testPipeName("silent");
    CommandPipeServer server(name, echo);
    ASSERT_TRUE(server.listening()) << server.errorText();
    // No message loop runs: the copy is busy elsewhere.
    const auto before = std::chrono::steady_clock::now();
    const Answer lines = CommandPipeClient(name).ask("status\n", endsAnswer, 500);
    EXPECT_GE(std::chrono::steady_clock::now() - before, 450ms);
    ASSERT_TRUE(lines) << "a copy runs";
    EXPECT_TRUE(lines->empty());
}

TEST(CommandPipe, AnAnswerWrittenJustBeforeTheCopyEndsIsStillRead) {
    const std::wstring name = testPipeName("quit");
    bool served = false;
    auto server = std::make_unique<CommandPipeServer>(name, [&](const std::string& line) {
        served = true;
        return echo(line);
    });
    ASSERT_TRUE(server->listening()) << server->errorText();
    auto answer = askLater(name, "quit\n");
    // The quit ends the loop right after the request was served.
    const auto giveUp = std::chrono::steady_clock::now() + 10s;
    while (!served && std::chrono::steady_clock::now() < giveUp) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG message;
        while (!served && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
    server.reset();
    const Answer lines = answer.get();
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<std::string>{"| quit", "end 0"}));
}

TEST(CommandPipe, ALineTooLongIsDroppedAndTheNextClientServed) {
    const std::wstring name = testPipeName("long");
    CommandPipeServer server(name, echo);
    ASSERT_TRUE(server.listening()) << server.errorText();
    auto flood = askLater(name, std::string(5000, 'x'));
    const Answer dropped = pumpUntil(flood);
    ASSERT_TRUE(dropped);
    EXPECT_TRUE(dropped->empty());
    auto answer = askLater(name, "show\n");
    EXPECT_EQ(pumpUntil(answer), (std::vector<std::string>{"| show", "end 0"}));
}

// A request may open a box with its own message loop: another start is answered from
// there, and the first gets its answer when the box is gone.
TEST(CommandPipe, ARequestsOwnMessageLoopServesTheNextStart) {
    const std::wstring name = testPipeName("nested");
    std::future<Answer> second;
    bool secondAnswered = false;
    CommandPipeServer server(name, [&](const std::string& line) {
        if (line == "show\n") {
            second = askLater(name, "status\n");
            const Answer lines = pumpUntil(second);
            secondAnswered = lines && lines->size() == 2;
        }
        return echo(line);
    });
    ASSERT_TRUE(server.listening()) << server.errorText();
    auto first = askLater(name, "show\n");
    EXPECT_EQ(pumpUntil(first), (std::vector<std::string>{"| show", "end 0"}));
    EXPECT_TRUE(secondAnswered);
}

}  // namespace
}  // namespace kelvaro
