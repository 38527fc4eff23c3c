// The lock that decides which copy runs: one holder at a time, never stale, let go by the
// kernel however the holder ends, and not handed to the programs the holder starts.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "TempFolder.h"
#include "platform/linux/system/InstanceLock.h"

namespace kelvaro {
namespace {

using Take = InstanceLock::Take;

class InstanceLockTest : public test::TempFolderTest {
protected:
    std::string lockPath = path("instance.lock");
};

TEST_F(InstanceLockTest, OneHolderAtATimeAndFreeOnceItIsGone) {
    InstanceLock later(lockPath);
    EXPECT_FALSE(later.isHeld());
    {
        InstanceLock first(lockPath);
        ASSERT_EQ(first.tryTake(), Take::Taken);
        EXPECT_EQ(first.tryTake(), Take::Taken);  // asking again changes nothing
        EXPECT_EQ(later.tryTake(), Take::HeldElsewhere);
        EXPECT_TRUE(later.isHeld());
    }
    EXPECT_FALSE(later.isHeld());
    EXPECT_EQ(later.tryTake(), Take::Taken);
    // The file stays: a copy that opened it must lock the same file as the next one.
    EXPECT_TRUE(std::filesystem::exists(lockPath));
}

// A holder killed outright (or a crashed one) leaves nothing that keeps the next copy out,
// while a stopped holder keeps it: stopped is not gone.
TEST_F(InstanceLockTest, AKilledHolderFreesItAStoppedOneKeepsIt) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        InstanceLock lock(lockPath);
        const char taken = lock.tryTake() == Take::Taken ? 'y' : 'n';
        [[maybe_unused]] auto written = ::write(ready[1], &taken, 1);
        ::pause();
        ::_exit(0);
    }
    char taken = 0;
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    ASSERT_EQ(taken, 'y');
    ::kill(holder, SIGSTOP);
    InstanceLock next(lockPath);
    EXPECT_EQ(next.tryTake(), Take::HeldElsewhere);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    EXPECT_EQ(next.tryTake(), Take::Taken);
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST_F(InstanceLockTest, AProgramTheHolderStartsDoesNotHoldIt) {
    InstanceLock lock(lockPath);
    ASSERT_EQ(lock.tryTake(), Take::Taken);
    const pid_t started = ::fork();
    ASSERT_GE(started, 0);
    if (started == 0) {
        ::execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Until the child has replaced itself with the program it shares the holder's descriptor.
    const std::string exe = "/proc/" + std::to_string(started) + "/exe";
    for (int tries = 0; tries < 500; ++tries) {
        std::error_code error;
        if (std::filesystem::read_symlink(exe, error).filename() == "sleep") break;
        ::usleep(10'000);  // waiting for another process, not measuring time
    }
    // The holder goes; the program it started lives on.
    lock = InstanceLock(lockPath);
    InstanceLock next(lockPath);
    EXPECT_EQ(next.tryTake(), Take::Taken);
    ::kill(started, SIGKILL);
    ::waitpid(started, nullptr, 0);
}

TEST_F(InstanceLockTest, AFileThatCannotBeOpenedFails) {
    std::filesystem::create_directory(lockPath);  // a folder where the file should be
    InstanceLock lock(lockPath);
    EXPECT_EQ(lock.tryTake(), Take::Failed);
    EXPECT_FALSE(lock.error().empty());
}

}  // namespace
}  // namespace kelvaro
