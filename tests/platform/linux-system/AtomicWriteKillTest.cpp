// A writer killed at random moments must never leave a torn or empty settings file.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iostream>
#include <random>

#include "TempFolder.h"
#include "core/config/ConfigFile.h"
#include "core/config/IniDocument.h"
#include "platform/linux/system/PosixFileSystem.h"

namespace kelvaro {
namespace {

// A file large enough that a write takes several system calls' worth of time, made of values
// no longer than the reader keeps: a changing one and four that stay.
const std::string kOld(4000, 'o');
const std::string kNew(4000, 'n');
const std::string kStays(4000, 's');
constexpr int kStaying = 4;

[[noreturn]] void rewriteForever(const std::string& file) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    PosixFileSystem fs;
    ConfigFile config(fs, file);
    for (long round = 0; round < 1'000'000; ++round) {
        config.writeString("Task1", "MSGText", round % 2 ? kNew : kOld);
    }
    ::_exit(0);
}

class AtomicWriteKill : public test::TempFolderTest {};

TEST_F(AtomicWriteKill, TheFileAlwaysHoldsTheOldOrTheNewValue) {
    const std::string file = path("ShutDown.Dat");
    PosixFileSystem fs;
    ConfigFile config(fs, file);
    config.writeString("System", "DataFileCreate", "Success!");
    for (int i = 1; i <= kStaying; ++i) config.writeString("Task2", "FilePath" + std::to_string(i), kStays);
    config.writeString("Task1", "MSGText", kOld);

    std::mt19937 random(20260613);
    std::uniform_int_distribution<int> delayUs(0, 30000);
    int strayTemporaries = 0;
    for (int kill = 0; kill < 60; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) rewriteForever(file);
        ::usleep(static_cast<useconds_t>(delayUs(random)));  // a random moment, not a timing
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself";

        const auto text = fs.readFile(file);
        ASSERT_TRUE(text.has_value()) << "kill " << kill;
        const IniDocument document(*text);
        const auto value = document.value("Task1", "MSGText");
        ASSERT_TRUE(value == kOld || value == kNew)
            << "kill " << kill << ": " << text->size() << " bytes";
        EXPECT_EQ(document.value("System", "DataFileCreate"), "Success!");
        for (int i = 1; i <= kStaying; ++i)
            EXPECT_EQ(document.value("Task2", "FilePath" + std::to_string(i)), kStays);
        strayTemporaries += filesIn(folder) - 1;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path() != file) std::filesystem::remove(entry.path());
        }
    }
    std::cout << "temporary files left by killed writers: " << strayTemporaries << " of 60\n";
}

}  // namespace
}  // namespace kelvaro
