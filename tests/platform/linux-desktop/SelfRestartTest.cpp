// The restart helper: waits for the old process (known by pid and start time), starts the
// program, removes itself.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <filesystem>
#include <fstream>

#include "Sandbox.h"
#include "platform/linux/desktop/LinuxSelfRestarter.h"

namespace kelvaro {
namespace {

namespace fs = std::filesystem;

bool waitFor(const std::function<bool()>& done, int milliseconds = 10'000) {
    for (QDeadlineTimer deadline(milliseconds); !deadline.hasExpired(); QThread::msleep(20))
        if (done()) return true;
    return done();
}

std::vector<fs::path> helperScripts() {
    std::vector<fs::path> scripts;
    for (const auto& entry : fs::directory_iterator(test::sandbox().runtime()))
        if (entry.path().filename().string().starts_with("kelvaro-restart-"))
            scripts.push_back(entry.path());
    return scripts;
}

class SelfRestartTest : public testing::Test {
protected:
    void SetUp() override {
        root = fs::path(test::sandboxBuses().folder()) / "restart";
        fs::remove_all(root);
        fs::create_directories(root);
        // A program path no shell could take at face value.
        program = root / "new $(touch injected); copy";
        std::ofstream(program) << "#!/bin/sh\nreadlink /proc/self/fd/0 > '" << marker().string()
                               << "'\n";
        chmod(program.c_str(), 0700);
        oldProcess.start("/bin/sleep", {"300"});
        ASSERT_TRUE(oldProcess.waitForStarted());
    }
    void TearDown() override {
        oldProcess.kill();
        oldProcess.waitForFinished();
    }
    fs::path marker() const { return root / "started"; }
    // The marker is complete once its line is written.
    bool programStarted() const { return fs::exists(marker()) && fs::file_size(marker()) > 0; }
    pid_t oldPid() const { return static_cast<pid_t>(oldProcess.processId()); }

    fs::path root;
    fs::path program;
    QProcess oldProcess;  // stands for the program that is ending
};

TEST_F(SelfRestartTest, StartsTheProgramOnlyAfterTheOldProcessHasEnded) {
    ASSERT_TRUE(restartAfterProcess(oldPid(), program));
    const auto scripts = helperScripts();
    ASSERT_EQ(scripts.size(), 1u);
    EXPECT_EQ(fs::status(scripts[0]).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // While the old process lives, nothing starts.
    EXPECT_FALSE(waitFor([&] { return fs::exists(marker()); }, 600));
    oldProcess.kill();
    oldProcess.waitForFinished();
    ASSERT_TRUE(waitFor([&] { return programStarted(); }));
    std::string output;
    std::getline(std::ifstream(marker()), output);
    EXPECT_EQ(output, "/dev/null");
    EXPECT_TRUE(waitFor([] { return helperScripts().empty(); }));
    EXPECT_FALSE(fs::exists(root / "injected"));
    EXPECT_FALSE(fs::exists("injected"));
}

// The arguments reach the new copy one by one, whatever they hold.
TEST_F(SelfRestartTest, TheProgramGetsItsArgumentsUnchanged) {
    const fs::path echo = root / "echo arguments";
    std::ofstream(echo) << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << marker().string() << "'\n";
    chmod(echo.c_str(), 0700);
    const std::vector<std::string> arguments = {"--rehearse", "/autorun", "a b", "",
                                                "$(touch injected)", "*", "-n"};
    ASSERT_TRUE(restartAfterProcess(oldPid(), echo, arguments));
    oldProcess.kill();
    oldProcess.waitForFinished();
    ASSERT_TRUE(waitFor([&] { return programStarted(); }));
    std::string output;
    std::getline(std::ifstream(marker()), output);
    EXPECT_EQ(output, "7|--rehearse|/autorun|a b||$(touch injected)|*|-n|");
    EXPECT_FALSE(fs::exists(root / "injected"));
}

TEST_F(SelfRestartTest, AReusedPidDoesNotKeepTheHelperWaiting) {
    const std::string started = processStartTime(oldPid());
    ASSERT_FALSE(started.empty());
    // Same pid, another start time: a different process that only reuses the number.
    ASSERT_TRUE(startRestartHelper(oldPid(), started + "1", program));
    EXPECT_TRUE(waitFor([&] { return programStarted(); }));
    EXPECT_EQ(oldProcess.state(), QProcess::Running);
}

TEST_F(SelfRestartTest, GoneProcessGivesNoStartTime) {
    EXPECT_FALSE(processStartTime(oldPid()).empty());
    oldProcess.kill();
    oldProcess.waitForFinished();
    EXPECT_TRUE(processStartTime(oldPid()).empty());
    EXPECT_FALSE(restartAfterProcess(oldPid(), program));
}

}  // namespace
}  // namespace kelvaro
