// What the running copy does with the lines later starts send it: every complete line gets
// its answer, and no peer, silent, babbling or of another user, stops it from serving the next.
#include <gtest/gtest.h>

#include <linux/capability.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <future>
#include <vector>

#include "platform/linux/desktop/SingleInstance.h"
#include "platform/linux/system/UnixSocket.h"
#include "support/LogCapture.h"

namespace kelvaro {
namespace {

using namespace std::chrono_literals;

constexpr int kWaitMs = 5000;  // only reached when something is wrong

// Runs `client` on its own thread while the first copy's event loop serves it.
template <typename Client>
auto whileServing(Client client) {
    auto result = std::async(std::launch::async, client);
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    while (result.wait_for(0ms) != std::future_status::ready &&
           std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return result.get();
}

struct Heard {
    std::string answer;
    bool closed = false;  // the running copy closed the connection
};

// Sends `lines` over a fresh connection and reads `expected` bytes. Then, if `waitForClose`,
// waits for the running copy to close the connection, else only looks whether it has.
Heard converse(const std::string& path, const std::string& lines, bool closeSending,
               std::size_t expected, bool waitForClose) {
    Heard heard;
    const UniqueFd socket = connectTo(path, kWaitMs);
    if (!socket || !sendAll(socket.get(), lines, kWaitMs)) return heard;
    if (closeSending) ::shutdown(socket.get(), SHUT_WR);
    ReadResult result = ReadResult::Data;
    while (heard.answer.size() < expected && result == ReadResult::Data)
        result = readSome(socket.get(), heard.answer, kWaitMs);
    if (result == ReadResult::Data)
        result = readSome(socket.get(), heard.answer, waitForClose ? kWaitMs : 0);
    heard.closed = result == ReadResult::Ended;
    return heard;
}

class SingleInstanceRequests : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(first.claim(), SingleInstance::Claim::First);
        first.setRequestHandler([](const std::string& line) { return "heard " + line; });
        path = first.socketPath().toStdString();
    }

    SingleInstance first{QStringLiteral("single instance requests")};
    std::string path;
};

TEST_F(SingleInstanceRequests, EachCompleteLineIsAnswered) {
    struct Case {
        const char* label;
        std::string sent;
        bool closeSending;
        std::string answer;
        bool closed;
    };
    const Case cases[] = {
        {"one request", "status\n", false, "heard status\n", false},
        {"two in one write, in order", "start 1\nstop 2\n", false, "heard start 1\nheard stop 2\n",
         false},
        {"garbage is the handler's to refuse", std::string("\0\xff?\n", 4), false,
         std::string("heard \0\xff?\n", 10), false},
        {"a peer that only closes its sending side", "status\n", true, "heard status\n", true},
        {"no line end within 256 bytes", std::string(300, 'x'), false, "", true},
        {"a line without its end when the peer stops sending", "status", true, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const Heard heard = whileServing(
            [&] { return converse(path, c.sent, c.closeSending, c.answer.size(), c.closed); });
        EXPECT_EQ(heard.answer, c.answer);
        EXPECT_EQ(heard.closed, c.closed);
    }
}

TEST_F(SingleInstanceRequests, ASilentPeerDoesNotHoldUpTheNext) {
    const UniqueFd silent = connectTo(path, kWaitMs);
    ASSERT_TRUE(silent);
    SingleInstance later(QStringLiteral("single instance requests"));
    const auto lines = whileServing([&] {
        return later.ask(
            "status\n", [](const QByteArray&) { return true; }, kWaitMs);
    });
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, QStringList{QStringLiteral("heard status")});
    std::string nothing;
    EXPECT_EQ(readSome(silent.get(), nothing, 0), ReadResult::Nothing);
}

TEST_F(SingleInstanceRequests, AnswersComeBackLineByLineUpToTheLast) {
    first.setRequestHandler([](const std::string&) { return std::string("| 一\n| 二\nend 0\n"); });
    SingleInstance later(QStringLiteral("single instance requests"));
    const auto lines = whileServing([&] {
        return later.ask(
            "status\n", [](const QByteArray& line) { return line.startsWith("end"); }, kWaitMs);
    });
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (QStringList{QStringLiteral("| 一"), QStringLiteral("| 二"),
                                   QStringLiteral("end 0")}));
}

// The command line then says the running copy did not answer, rather than waiting for ever.
TEST_F(SingleInstanceRequests, ACopyThatDoesNotAnswerIsGivenUpAfterTheTimeout) {
    first.setRequestHandler([](const std::string&) { return std::string(); });
    SingleInstance later(QStringLiteral("single instance requests"));
    const auto lines = whileServing([&] {
        return later.ask(
            "status\n", [](const QByteArray&) { return true; }, 200);
    });
    ASSERT_TRUE(lines);  // it is running, it only said nothing
    EXPECT_TRUE(lines->isEmpty());
}

// Idle connections beyond the bound are closed, oldest first, so they neither use up the
// running copy's descriptors nor keep a later start out.
TEST_F(SingleInstanceRequests, ManyIdleConnectionsDoNotKeepARequestOut) {
    constexpr int kIdle = 200;
    std::vector<UniqueFd> idle = whileServing([&] {
        std::vector<UniqueFd> opened;
        for (int i = 0; i < kIdle; ++i) opened.push_back(connectTo(path, kWaitMs));
        return opened;
    });
    ASSERT_EQ(std::count_if(idle.begin(), idle.end(), [](const UniqueFd& fd) { return bool(fd); }),
              kIdle);
    SingleInstance later(QStringLiteral("single instance requests"));
    const auto lines = whileServing([&] {
        return later.ask(
            "status\n", [](const QByteArray&) { return true; }, kWaitMs);
    });
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, QStringList{QStringLiteral("heard status")});
    int stillOpen = 0;
    for (const UniqueFd& fd : idle) {
        std::string nothing;
        stillOpen += readSome(fd.get(), nothing, 0) == ReadResult::Nothing;
    }
    EXPECT_LE(stillOpen, 32);
}

// CPU time this process has used, user and system.
std::chrono::milliseconds cpuTime() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000 + t.tv_usec / 1000; };
    return std::chrono::milliseconds(ms(usage.ru_utime) + ms(usage.ru_stime));
}

// Out of descriptors, a waiting peer keeps the listening socket readable: accepting must not
// then wake the event loop without end.
TEST_F(SingleInstanceRequests, RunningOutOfDescriptorsDoesNotSpin) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    rlimit before{};
    ::getrlimit(RLIMIT_NOFILE, &before);
    const pid_t peers = ::fork();
    ASSERT_GE(peers, 0);
    if (peers == 0) {  // another process, with descriptors of its own
        std::vector<UniqueFd> idle;
        for (int i = 0; i < 60; ++i) idle.push_back(connectTo(path, 100));
        [[maybe_unused]] auto written = ::write(ready[1], "x", 1);
        ::pause();
        ::_exit(0);
    }
    // Room for a few more descriptors than this process has open now.
    const int highest = ::dup(0);
    ::close(highest);
    rlimit tight = before;
    tight.rlim_cur = static_cast<rlim_t>(highest + 6);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    const auto peersReady = std::chrono::steady_clock::now() + 15s;
    for (pollfd watched{ready[0], POLLIN, 0};
         ::poll(&watched, 1, 0) == 0 && std::chrono::steady_clock::now() < peersReady;)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const auto cpuBefore = cpuTime();
    {  // the loop sleeps between events, so that only a spinning listener uses the processor
        QEventLoop loop;
        QTimer::singleShot(1s, &loop, &QEventLoop::quit);
        loop.exec();
    }
    const auto used = cpuTime() - cpuBefore;
    ::setrlimit(RLIMIT_NOFILE, &before);
    ::kill(peers, SIGKILL);
    ::waitpid(peers, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_LT(used.count(), 300) << "the event loop spun for a second";

    // Descriptors back, it serves as before.
    const Heard heard = whileServing([&] { return converse(path, "status\n", true, 13, true); });
    EXPECT_EQ(heard.answer, "heard status\n");
}

// In a child that becomes another user but keeps the right to pass the private folder's
// permissions, so that the only thing that differs is who it is. Exit 0: it connected and
// the running copy closed the connection without an answer.
[[noreturn]] void askAsAnotherUser(const std::string& path) {
    constexpr uid_t kNobody = 65534;
    ::prctl(PR_SET_KEEPCAPS, 1);
    if (::setresgid(kNobody, kNobody, kNobody) != 0 || ::setresuid(kNobody, kNobody, kNobody) != 0)
        ::_exit(10);
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    data[0].effective = data[0].permitted = 1u << CAP_DAC_OVERRIDE;
    if (::syscall(SYS_capset, &header, data) != 0) ::_exit(11);
    const UniqueFd socket = connectTo(path, kWaitMs);
    if (!socket) ::_exit(12);
    sendAll(socket.get(), "status\n", kWaitMs);
    std::string answer;
    while (readSome(socket.get(), answer, kWaitMs) == ReadResult::Data) {
    }
    ::_exit(answer.empty() ? 0 : 1);
}

TEST_F(SingleInstanceRequests, APeerOfAnotherUserIsRefused) {
    if (::getuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    test::LogCapture log;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) askAsAnotherUser(path);
    int status = -1;
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    while (::waitpid(child, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(log.matching("kelvaro.platform", "another user").size(), 1u);

    // And its own user is served as before.
    const Heard heard = whileServing([&] { return converse(path, "status\n", true, 13, true); });
    EXPECT_EQ(heard.answer, "heard status\n");
}

}  // namespace
}  // namespace kelvaro
