/*
 * Exercises PosixFileSystem on real files in a temporary folder that each test gets for itself.
 * Whole-file writes must keep the old file's mode, follow a symlink and leave no temporary behind.
 * A failed write must throw FileWriteError naming the path and the cause, and leave the old
 * content and the folder's entries as they were. Further tests cover modes drawn from the umask,
 * the refusal of anything but regular files, the cleanup of temporaries left by killed writes,
 * writability found by trying, and ConfigFile seeing an edit that the stamp cannot show.
 */
#include "platform/linux/system/PosixFileSystem.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>

#include "TempFolder.h"
#include "core/config/ConfigFile.h"

namespace kelvaro {
namespace {

class PosixFileSystemTest : public test::TempFolderTest {
protected:
    // Writes through the standard library, not the class under test, so a case starts from a file
    // the code did not make.
    void writePlain(const std::string& file, const std::string& content) {
        std::ofstream(file, std::ios::binary) << content;
    }
    mode_t modeOf(const std::string& file) {
        struct stat info {};
        ::stat(file.c_str(), &info);
        // Keeps the permission bits plus setuid, setgid and sticky, and drops the file-type bits,
        // so modes compare as plain octal such as 0644.
        return info.st_mode & 07777;
    }
    PosixFileSystem fs;
};

TEST_F(PosixFileSystemTest, WriteReplacesTheWholeFileAndLeavesNothingBehind) {
    const std::string file = path("ShutDown.Dat");
    fs.writeFileAtomic(file, "[System]\nDataFileCreate=Success!\n");
    EXPECT_EQ(fs.readFile(file), "[System]\nDataFileCreate=Success!\n");
    // A new file's mode follows the umask (see ANewFileFollowsTheUmask), so this expects the usual
    // 022.
    EXPECT_EQ(modeOf(file), 0644u);

    ::chmod(file.c_str(), 0600);
    // The stamp must differ after the second write, or a reader comparing stamps would miss the
    // replacement.
    const auto before = fs.stamp(file);
    fs.writeFileAtomic(file, "x");
    EXPECT_EQ(fs.readFile(file), "x");
    EXPECT_EQ(modeOf(file), 0600u) << "the old file's mode is kept";
    EXPECT_NE(fs.stamp(file), before);
    // One entry means only the settings file is left in the folder.
    EXPECT_EQ(filesIn(folder), 1) << "no temporary file is left";
}

TEST_F(PosixFileSystemTest, ALinkedFileIsWrittenWhereTheLinkPoints) {
    ::mkdir(path("real").c_str(), 0755);
    writePlain(path("real/ShutDown.Dat"), "old");
    ::symlink("real/ShutDown.Dat", path("ShutDown.Dat").c_str());
    // Had the write renamed over the link's own path, the link would have become a plain file; the
    // lstat check shows that the link survives and that its target holds the new text.
    fs.writeFileAtomic(path("ShutDown.Dat"), "new");
    struct stat info {};
    ::lstat(path("ShutDown.Dat").c_str(), &info);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(fs.readFile(path("real/ShutDown.Dat")), "new");
}

struct FailureCase {
    const char* name;
    std::function<std::string(const std::string& folder)> arrange;  // returns the path
    const char* reason;
};

class PosixWriteFailure : public test::TempFolderTest,
                          public testing::WithParamInterface<FailureCase> {};

// Each case's arrange builds an obstacle and returns the path to write. The old content (or
// nullopt) and the entry count are taken first, so the test can show that the failed write changed
// neither.
TEST_P(PosixWriteFailure, NamesTheFileAndKeepsTheOldState) {
    PosixFileSystem fs;
    const std::string file = GetParam().arrange(folder);
    const auto before = fs.readFile(file);
    const int entries = filesIn(folder);
    try {
        fs.writeFileAtomic(file, "[System]\nHotKey=1\n");
        FAIL() << "reported as written: " << file;
    } catch (const FileWriteError& error) {
        const std::string message = error.what();
        // The expected message is a fixed prefix, then the path in quotes, then the case's own
        // reason.
        EXPECT_EQ(message, "无法保存设置文件“" + file + "”：" + GetParam().reason);
    }
    EXPECT_EQ(fs.readFile(file), before);
    EXPECT_EQ(filesIn(folder), entries) << "the temporary file is removed";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PosixWriteFailure,
    testing::Values(
        // Root ignores mode bits, so these folders are unwritable by their nature.
        FailureCase{"FolderIsARegularFile",
                    [](const std::string& folder) {
                        // A regular file standing where the folder should be expects the same
                        // reason as a missing folder.
                        std::ofstream(folder + "/plain") << "x";
                        return folder + "/plain/ShutDown.Dat";
                    },
                    "所在的文件夹不存在"},
        FailureCase{"MissingFolder",
                    [](const std::string& folder) { return folder + "/gone/ShutDown.Dat"; },
                    "所在的文件夹不存在"},
        FailureCase{"FileIsAFolder",
                    [](const std::string& folder) {
                        ::mkdir((folder + "/ShutDown.Dat").c_str(), 0755);
                        return folder + "/ShutDown.Dat";
                    },
                    "同名的文件夹已存在"},
        FailureCase{"KernelFolder",
                    [](const std::string&) { return std::string("/proc/ShutDown.Dat"); },
                    "无法在所在的文件夹中创建文件"}),
    [](const auto& info) { return std::string(info.param.name); });

// A write that fails half-way, after the temporary file holds part of the content.
TEST_F(PosixFileSystemTest, AWriteCutShortKeepsTheOldFile) {
    const std::string file = path("ShutDown.Dat");
    writePlain(file, "[System]\nHotKey=2\n");
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // Without this, SIGXFSZ would kill the test process once the limit is crossed; ignored, the
    // signal leaves the overlong write to fail with an error instead.
    const auto savedSignal = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // A 4096-byte limit lets part of the 10000-byte content reach the temporary file before
    // writing stops, so the failure comes part-way through the write, not at open.
    limited.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &limited);
    std::string message;
    try {
        fs.writeFileAtomic(file, std::string(10000, 'x'));
    } catch (const FileWriteError& error) {
        message = error.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, savedSignal);

    EXPECT_EQ(message, "无法保存设置文件“" + file + "”：文件超过了允许的大小");
    EXPECT_EQ(fs.readFile(file), "[System]\nHotKey=2\n");
    EXPECT_EQ(filesIn(folder), 1) << "the temporary file is removed";
}

// A new settings file is as private as the user's umask makes every new file.
TEST_F(PosixFileSystemTest, ANewFileFollowsTheUmask) {
    // Saves the caller's umask so that it can be restored after the loop. Each pair is a mask and
    // the expected mode, 0666 with the mask's bits cleared: 027 gives 0640.
    const mode_t previous = ::umask(022);
    for (const auto& [mask, mode] : {std::pair<mode_t, mode_t>{077, 0600}, {022, 0644}, {002, 0664},
                                     {027, 0640}}) {
        ::umask(mask);
        const std::string file = path("new-" + std::to_string(mask));
        fs.writeFileAtomic(file, "[System]\n");
        EXPECT_EQ(modeOf(file), mode) << std::oct << mask;
    }
    ::umask(previous);
}

// A FIFO where the placement file or an autostart entry should be must not stop the program
// at its start: it is no file to read.
TEST_F(PosixFileSystemTest, AFifoIsNotReadAndDoesNotWait) {
    const std::string fifo = path("placement.ini");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for reading would wait for a writer; all three queries must instead answer as
    // they would for a missing file.
    EXPECT_EQ(fs.readFile(fifo), std::nullopt);
    EXPECT_FALSE(fs.fileExists(fifo));
    EXPECT_EQ(fs.stamp(fifo), std::nullopt);
}

// Writes a kill cut short leave their temporary files; the next start removes them, and
// nothing else: not the file, not another file's temporaries, not a look-alike name.
TEST_F(PosixFileSystemTest, TemporariesOfWritesCutShortAreRemoved) {
    const std::string file = path("ShutDown.Dat");
    writePlain(file, "[System]\n");
    // These two names have the shape of a temporary: a dot, the file's full name, a dot, then six
    // letters or digits.
    for (const char* name : {".ShutDown.Dat.a1B2c3", ".ShutDown.Dat.ZZZZZZ"})
        writePlain(path(name), std::string(1000, 'x'));
    // Each of these misses one part of that shape: another file's name, three or seven characters,
    // no leading dot, or a character that is neither letter nor digit. The folder below has the
    // right name but is not a file.
    for (const char* name : {".placement.ini.a1B2c3", ".ShutDown.Dat.abc", ".ShutDown.Dat.abcdefg",
                             "ShutDown.Dat.a1B2c3", ".ShutDown.Dat.a-b_c3"})
        writePlain(path(name), "keep");
    ::mkdir(path(".ShutDown.Dat.Folder").c_str(), 0755);
    fs.removeLeftoverTemporaries(file);
    EXPECT_EQ(fs.readFile(file), "[System]\n");
    EXPECT_FALSE(std::filesystem::exists(path(".ShutDown.Dat.a1B2c3")));
    EXPECT_FALSE(std::filesystem::exists(path(".ShutDown.Dat.ZZZZZZ")));
    // Seven entries remain: the settings file, the five look-alikes and the folder.
    EXPECT_EQ(filesIn(folder), 7);
    fs.removeLeftoverTemporaries(path("missing/ShutDown.Dat"));  // no folder: nothing happens
}

TEST_F(PosixFileSystemTest, OnlyRegularFilesAreSettingsFiles) {
    ::mkdir(path("dir").c_str(), 0755);
    for (const std::string& notAFile : {path("dir"), path("missing")}) {
        EXPECT_FALSE(fs.fileExists(notAFile)) << notAFile;
        EXPECT_EQ(fs.readFile(notAFile), std::nullopt) << notAFile;
        EXPECT_EQ(fs.stamp(notAFile), std::nullopt) << notAFile;
    }
}

// /proc refuses new files even to root, which mode bits would not show, so only creating a trial
// file gives the right answer.
TEST_F(PosixFileSystemTest, WritabilityIsTriedNotGuessedFromModeBits) {
    writePlain(path("plain"), "x");
    EXPECT_TRUE(fs.isWritableDirectory(folder));
    EXPECT_FALSE(fs.isWritableDirectory(path("plain")));
    EXPECT_FALSE(fs.isWritableDirectory(path("missing")));
    EXPECT_FALSE(fs.isWritableDirectory("/proc"));
    EXPECT_EQ(filesIn(folder), 1) << "the trial file is removed";

    EXPECT_TRUE(fs.createDirectories(path("a/b/kelvaro")));
    EXPECT_TRUE(fs.isWritableDirectory(path("a/b/kelvaro")));
    EXPECT_TRUE(fs.createDirectories(path("a/b/kelvaro"))) << "an existing folder is fine";
    EXPECT_FALSE(fs.createDirectories(path("plain/kelvaro")));
}

// Two changes of the same size within one step of the kernel's coarse file clock (kernels
// before 6.13) leave the stamp as it was; the second one must still be seen.
TEST_F(PosixFileSystemTest, AnInPlaceEditRightAfterAReadIsSeen) {
    const std::string file = path("ShutDown.Dat");
    // The same ConfigFile reads the file in every round, so each second read must go back to the
    // disk rather than reuse what it read before.
    ConfigFile config(fs, file);
    // Twenty rounds make it likely that some write and the read before it fall within the same
    // step of the file clock.
    for (int round = 0; round < 20; ++round) {
        writePlain(file, "[Task1]\nRunState=0\n");
        ASSERT_EQ(config.readInteger("Task1", "RunState", 5), 0);
        const int fd = ::open(file.c_str(), O_WRONLY);
        // Offset 17 is the '0' after "RunState=": the section line and its newline take 8 bytes
        // and "RunState=" takes 9 more. The file stays 19 bytes, so its size does not reveal the
        // edit.
        ASSERT_EQ(::pwrite(fd, "1", 1, 17), 1);
        ::close(fd);
        ASSERT_EQ(config.readInteger("Task1", "RunState", 5), 1) << "round " << round;
    }
}

}  // namespace
}  // namespace kelvaro
