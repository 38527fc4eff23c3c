// The desktop's idle time against mock idle services on the private session bus, and a
// program's end waited on through the event loop.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <filesystem>
#include <fstream>

#include "Sandbox.h"
#include "platform/linux/desktop/DesktopIdleTime.h"
#include "platform/linux/desktop/PidfdProgramWatch.h"

namespace kelvaro {
namespace {

using test::Bus;
using test::PrivateBuses;
using std::chrono::milliseconds;

// The name is used for both the mock's template file and its log. The bus name is the one the mock
// claims on the session bus.
struct IdleMock {
    const char* name;
    const char* busName;
};
const IdleMock kMutter{"mutter_idle_monitor", "org.gnome.Mutter.IdleMonitor"};
const IdleMock kScreenSaver{"screensaver", "org.freedesktop.ScreenSaver"};

std::string logOf(const IdleMock& mock) {
    return test::sandboxBuses().folder() + "/" + mock.name + ".log";
}

// Polls done between 20 ms slices of Qt event processing until it holds or ms have passed, and
// reports nothing; callers assert afterwards. With done always false, it is a fixed pause during
// which late signals still arrive.
void waitUntil(const std::function<bool()>& done, int ms = 3000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

class DesktopIdleTimeTest : public testing::Test {
protected:
    // Every test here first requires that the private buses are confined to the sandbox folder.
    void SetUp() override { ASSERT_TRUE(PrivateBuses::confinedTo(test::sandboxBuses().folder())); }
    // Stopping the mocks lets each test start with no idle service on the bus.
    void TearDown() override { test::sandboxBuses().stopMocks(); }

    // The parameters are JSON for the template. For example, an idleMs of 65000 gives {"idle":
    // 65000}.
    static void start(const IdleMock& mock, int idleMs) {
        test::sandboxBuses().startMock(Bus::Session,
                                       std::string(KELVARO_DBUS_TEMPLATES) + "/" + mock.name + ".py",
                                       mock.busName, logOf(mock),
                                       "{\"idle\": " + std::to_string(idleMs) + "}");
    }
    // Asks the mock, through its EmitSignal method, to emit WatchFired with one unsigned argument
    // (signature "u") carrying the given watch id. The call blocks until the mock answers.
    static void emitWatchFired(unsigned id) {
        QDBusMessage fired = QDBusMessage::createMethodCall(
            kMutter.busName, "/org/gnome/Mutter/IdleMonitor/Core", "org.freedesktop.DBus.Mock",
            "EmitSignal");
        fired.setArguments({QString("org.gnome.Mutter.IdleMonitor"), QString("WatchFired"),
                           QString("u"), QVariantList{QVariant::fromValue(id)}});
        QDBusConnection::sessionBus().call(fired);
    }
    static std::string log(const IdleMock& mock) {
        std::ifstream file(logOf(mock));
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
};

TEST_F(DesktopIdleTimeTest, TheServiceThatAnswersGivesTheIdleTime) {
    const struct {
        const char* name;
        std::vector<const IdleMock*> mocks;
        std::optional<milliseconds> idle;
        DesktopIdleTime::Source source;
    } cases[] = {
        {"GNOME: mutter first", {&kMutter, &kScreenSaver}, milliseconds(65000),
         DesktopIdleTime::Source::Mutter},
        {"KDE and others: the screen saver", {&kScreenSaver}, milliseconds(4000),
         DesktopIdleTime::Source::ScreenSaver},
        {"no service: no idle time", {}, std::nullopt, DesktopIdleTime::Source::None},
    };
    // Each mock reports its own idle time, 65000 ms for mutter and 4000 ms for the screen saver,
    // so the value shows which service answered. The first case runs both and expects mutter's.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const IdleMock* mock : c.mocks)
            start(*mock, mock == &kMutter ? 65000 : 4000);
        DesktopIdleTime idle(true);
        EXPECT_EQ(idle.idleTime(), c.idle);
        EXPECT_EQ(idle.source(), c.source);
        // Each case stops its mocks, so the next case sees only the services it starts itself.
        test::sandboxBuses().stopMocks();
    }
}

// The watch this idle time registers is expected to have id 7, which the RemoveWatch 7 check at
// the end confirms. Id 8 stands for a watch that belongs to another client.
TEST_F(DesktopIdleTimeTest, MutterTellsOfTheNextInputAtOnce) {
    start(kMutter, 1000);
    DesktopIdleTime idle(true);
    ASSERT_TRUE(idle.idleTime());
    int inputs = 0;
    ASSERT_TRUE(idle.watchForInput([&] { ++inputs; }));
    emitWatchFired(8);  // another client's watch
    // A pure pause that gives a wrongly matched signal time to arrive.
    waitUntil([] { return false; }, 300);
    EXPECT_EQ(inputs, 0);
    emitWatchFired(7);
    waitUntil([&] { return inputs > 0; });
    EXPECT_EQ(inputs, 1);
    emitWatchFired(7);  // fired once, gone
    waitUntil([] { return false; }, 300);
    EXPECT_EQ(inputs, 1);
    // A watch armed again is then stopped, and the stop must reach the service as a RemoveWatch
    // call.
    ASSERT_TRUE(idle.watchForInput([&] { ++inputs; }));
    idle.stopWatching();
    EXPECT_NE(log(kMutter).find("RemoveWatch 7"), std::string::npos) << log(kMutter);
}

// The screen saver service supplies an idle time but no input watch, so watchForInput reports
// failure.
TEST_F(DesktopIdleTimeTest, TheScreenSaverCannotWatch) {
    start(kScreenSaver, 1000);
    DesktopIdleTime idle(true);
    ASSERT_TRUE(idle.idleTime());
    EXPECT_FALSE(idle.watchForInput([] {}));
}

// A copy of sleep under a name no other process on the machine has.
class ProgramWatchTest : public testing::Test {
protected:
    void SetUp() override {
        // Counting goes by process name, so the name includes the test's process id, reduced to at
        // most five digits.
        name_ = "kvw" + std::to_string(getpid() % 100000);
        program_ = test::sandbox().root() + "/" + name_;
        std::filesystem::copy_file("/bin/sleep", program_,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    void TearDown() override {
        for (pid_t pid : children_) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    // The child starts the copied sleep under name_ and exits with 127 if exec fails. The parent
    // then waits until the watch counts every started child, so a test begins with all its
    // processes visible.
    pid_t run(const char* seconds) {
        const pid_t pid = fork();
        if (pid == 0) {
            execl(program_.c_str(), name_.c_str(), seconds, static_cast<char*>(nullptr));
            _exit(127);
        }
        children_.push_back(pid);
        waitUntil([&] { return watch_.countRunning(name_) >= static_cast<int>(children_.size()); });
        return pid;
    }
    // The process is reaped and dropped from children_, so TearDown does not signal it again.
    void end(pid_t pid) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        std::erase(children_, pid);
    }

    std::string name_;
    std::string program_;
    std::vector<pid_t> children_;
    PidfdProgramWatch watch_;
};

// After the first of two processes ends, the callback must not fire. After the second ends, it
// must fire exactly once and within a second.
TEST_F(ProgramWatchTest, EndedOnceEveryProcessOfTheNameHasEnded) {
    const pid_t first = run("60");
    const pid_t second = run("60");
    EXPECT_EQ(watch_.countRunning(name_), 2);
    int ended = 0;
    ASSERT_TRUE(watch_.watchUntilEnded(name_, [&] { ++ended; }));
    end(first);
    waitUntil([] { return false; }, 300);
    EXPECT_EQ(ended, 0);
    QElapsedTimer timer;
    timer.start();
    end(second);
    waitUntil([&] { return ended > 0; });
    EXPECT_EQ(ended, 1);
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_EQ(watch_.countRunning(name_), 0);
}

// With no process of the name running, the callback still comes through the event loop. A watch
// stopped before its process ends never calls back.
TEST_F(ProgramWatchTest, NoneRunningEndsAtOnceAndAStopWaitsNoLonger) {
    int ended = 0;
    ASSERT_TRUE(watch_.watchUntilEnded(name_, [&] { ++ended; }));
    waitUntil([&] { return ended > 0; });
    EXPECT_EQ(ended, 1);
    const pid_t pid = run("60");
    ASSERT_TRUE(watch_.watchUntilEnded(name_, [&] { ++ended; }));
    watch_.stopWatching();
    end(pid);
    waitUntil([] { return false; }, 300);
    EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace kelvaro
