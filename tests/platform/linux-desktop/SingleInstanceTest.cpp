// One running copy per user, and a clear failure where later starts could not find this one.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <vector>

#include "platform/linux/desktop/SingleInstance.h"
#include "platform/linux/system/InstanceLock.h"
#include "platform/linux/system/UnixSocket.h"
#include "support/LogCapture.h"

namespace kelvaro {
namespace {

using Claim = SingleInstance::Claim;

TEST(SingleInstance, SecondClaimFindsTheFirstAndABlockedNameFails) {
    struct Case {
        const char* label;
        bool firstRunning;
        bool pathTakenByAFolder;  // a name the server cannot take
        Claim expected;
    };
    const Case cases[] = {
        {"alone", false, false, Claim::First},
        {"second start", true, false, Claim::AlreadyRunning},
        {"name taken", false, true, Claim::Failed},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QString key = QStringLiteral("single instance test %1").arg(++round);
        SingleInstance first(key);
        if (c.firstRunning) {
            ASSERT_EQ(first.claim(), Claim::First);
        }
        SingleInstance later(key);
        ASSERT_FALSE(later.socketPath().isEmpty());
        const std::filesystem::path socket = later.socketPath().toStdString();
        if (c.pathTakenByAFolder) std::filesystem::create_directories(socket / "blocker");

        test::LogCapture log;
        EXPECT_EQ(later.claim(), c.expected);
        if (c.expected == Claim::Failed) {
            EXPECT_NE(later.errorText().indexOf(later.socketPath()), -1)
                << later.errorText().toStdString();
            EXPECT_EQ(log.matching("kelvaro.platform", "single instance").size(), 1u);
        } else {
            EXPECT_TRUE(later.errorText().isEmpty());
        }
        std::filesystem::remove_all(socket);
    }
}

// Lets the first copy's event loop run until `done` or a few seconds passed.
bool serveUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

TEST(SingleInstance, ASecondStartMakesTheFirstShowItself) {
    SingleInstance first(QStringLiteral("single instance shows"));
    ASSERT_EQ(first.claim(), Claim::First);
    int shown = 0;
    QObject::connect(&first, &SingleInstance::instanceMessage, [&shown] { ++shown; });

    SingleInstance later(QStringLiteral("single instance shows"));
    EXPECT_EQ(later.claim(), Claim::AlreadyRunning);
    EXPECT_TRUE(serveUntil([&] { return shown == 1; }));
}

// A copy killed with SIGKILL leaves its socket file behind, with nobody listening.
TEST(SingleInstance, TheSocketOfACrashedCopyIsTakenOver) {
    const QString key = QStringLiteral("single instance crashed");
    {
        SingleInstance probe(key);
        std::string error;
        ASSERT_TRUE(listenAt(probe.socketPath().toStdString(), error)) << error;
    }
    SingleInstance next(key);
    ASSERT_TRUE(std::filesystem::is_socket(next.socketPath().toStdString()));
    ASSERT_EQ(next.claim(), Claim::First);

    SingleInstance later(key);
    EXPECT_EQ(later.claim(), Claim::AlreadyRunning);
}

// The lock decides who runs, not the socket's answer: a copy that holds it but does not
// answer (stopped, busy, its queue full) is never joined by a second one.
TEST(SingleInstance, ACopyThatHoldsTheLockButDoesNotAnswerIsNeverJoined) {
    using namespace std::chrono_literals;
    const QString key = QStringLiteral("single instance stalled");
    SingleInstance first(key);
    ASSERT_EQ(first.claim(), Claim::First);
    // The first copy's loop does not run: its queue fills up.
    std::vector<UniqueFd> waiting;
    for (int i = 0; i < 40; ++i) waiting.push_back(connectTo(first.socketPath().toStdString(), 50));
    SingleInstance later(key);
    EXPECT_TRUE(later.isRunning());
    test::LogCapture log;
    EXPECT_EQ(later.claim(300ms), Claim::Failed);
    EXPECT_NE(later.errorText().indexOf(QStringLiteral("无法锁定")), -1)
        << later.errorText().toStdString();
    EXPECT_TRUE(std::filesystem::is_socket(first.socketPath().toStdString()));

    // Once it serves again, a later start reaches it within the time it is given.
    waiting.clear();
    SingleInstance again(key);
    int shown = 0;
    QObject::connect(&first, &SingleInstance::instanceMessage, [&shown] { ++shown; });
    auto claimed = std::async(std::launch::async, [&again] { return again.claim(5s); });
    EXPECT_TRUE(serveUntil([&] { return claimed.wait_for(0ms) == std::future_status::ready; }));
    EXPECT_EQ(claimed.get(), Claim::AlreadyRunning);
    EXPECT_TRUE(serveUntil([&] { return shown == 1; }));
}

// A holder with no socket at all (it is still starting, or too stalled to listen): the later
// start waits and runs once the lock is free.
TEST(SingleInstance, ALaterStartRunsOnceTheLockIsLetGo) {
    using namespace std::chrono_literals;
    const QString key = QStringLiteral("single instance let go");
    SingleInstance probe(key);
    auto holder = std::make_unique<InstanceLock>(probe.socketPath().toStdString() + ".lock");
    ASSERT_EQ(holder->tryTake(), InstanceLock::Take::Taken);
    EXPECT_TRUE(probe.isRunning());
    SingleInstance later(key);
    auto claimed = std::async(std::launch::async, [&later] { return later.claim(10s); });
    EXPECT_EQ(claimed.wait_for(300ms), std::future_status::timeout);
    holder.reset();
    EXPECT_EQ(claimed.get(), Claim::First);
}

TEST(SingleInstance, AnEndingCopyTakesItsSocketFileAlong) {
    std::string path;
    {
        SingleInstance first(QStringLiteral("single instance ends"));
        ASSERT_EQ(first.claim(), Claim::First);
        path = first.socketPath().toStdString();
        ASSERT_TRUE(std::filesystem::is_socket(path));
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace kelvaro
