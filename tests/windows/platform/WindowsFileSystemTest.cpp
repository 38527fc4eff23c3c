/*
 * Drives WindowsFileSystem on real files in a ScratchFolder: atomic replacement, reading back,
 * existence and stamp queries, and folder creation. After each atomic write the folder's entry
 * count is checked, so no temporary may survive a success or a failure. A failing write must throw
 * FileWriteError whose text names the path and the cause, and must leave the old contents as they
 * were. Paths travel as UTF-8 with either slash, and Chinese names and arbitrary bytes must come
 * through unchanged.
 */
#include "platform/windows/WindowsFileSystem.h"

#include <gtest/gtest.h>

#include "windows/support/ScratchFolder.h"

namespace kelvaro {
namespace {

class WindowsFiles : public testing::Test {
protected:
    ScratchFolder folder;
    WindowsFileSystem files;
    // Declared after folder, and members are built in declaration order, so folder already exists
    // when this path is taken from it.
    const std::string settings = folder.file(L"ShutDown.Dat");
};

TEST_F(WindowsFiles, WritesNewAndReplacesOldLeavingNoTemporaryBehind) {
    files.writeFileAtomic(settings, "[Task1]\r\nRunState=1\r\n");
    EXPECT_EQ(files.readFile(settings), "[Task1]\r\nRunState=1\r\n");
    files.writeFileAtomic(settings, "[Task1]\r\nRunState=0\r\n");
    EXPECT_EQ(files.readFile(settings), "[Task1]\r\nRunState=0\r\n");
    files.writeFileAtomic(settings, "");
    EXPECT_EQ(files.readFile(settings), "");
    // One entry after three replacements, including one to empty contents: no temporary was left
    // beside the file.
    EXPECT_EQ(folder.entries(), 1u);
}

TEST_F(WindowsFiles, ChinesePathsAndBinaryContent) {
    const std::string chinese = folder.file(L"设置 文件.Dat");
    // Six bytes with a zero, 0xFF and a CR LF pair, so any text-mode translation or stop at a zero
    // byte would show.
    const std::string bytes("\0\xFF\xD6\xD0\r\n", 6);
    files.writeFileAtomic(chinese, bytes);
    EXPECT_EQ(files.readFile(chinese), bytes);
    EXPECT_TRUE(files.fileExists(chinese));
}

TEST_F(WindowsFiles, ForwardSlashesWork) {
    std::string slashed = settings;
    for (auto& c : slashed) c = c == '\\' ? '/' : c;
    files.writeFileAtomic(slashed, "x");
    EXPECT_EQ(files.readFile(settings), "x");
}

TEST_F(WindowsFiles, AMissingFolderFailsWithAReasonAndCreatesNothing) {
    const std::string inMissing = folder.file(L"无此文件夹\\ShutDown.Dat");
    try {
        files.writeFileAtomic(inMissing, "x");
        FAIL() << "the write did not fail";
    } catch (const FileWriteError& error) {
        EXPECT_NE(std::string(error.what()).find(inMissing), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("所在的文件夹不存在"), std::string::npos)
            << error.what();
    }
    // Zero entries: the failed write neither made the missing folder nor left a temporary in the
    // parent.
    EXPECT_EQ(folder.entries(), 0u);
}

TEST_F(WindowsFiles, AReadOnlyFileIsKeptAsItWas) {
    files.writeFileAtomic(settings, "old");
    SetFileAttributesW(toWide(settings).c_str(), FILE_ATTRIBUTE_READONLY);
    try {
        files.writeFileAtomic(settings, "new");
        FAIL() << "the write did not fail";
    } catch (const FileWriteError& error) {
        EXPECT_NE(std::string(error.what()).find("文件是只读的"), std::string::npos) << error.what();
    }
    EXPECT_EQ(files.readFile(settings), "old");
    EXPECT_EQ(folder.entries(), 1u);
    // The read-only flag is cleared so the ScratchFolder destructor can remove the file.
    SetFileAttributesW(toWide(settings).c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(WindowsFiles, AFileHeldOpenWithoutSharingIsKeptAsItWas) {
    files.writeFileAtomic(settings, "old");
    // Share mode 0 denies every other open while the handle is held, so the replacement must fail
    // and "old" must survive.
    const HANDLE held = CreateFileW(toWide(settings).c_str(), GENERIC_READ, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_THROW(files.writeFileAtomic(settings, "new"), FileWriteError);
    CloseHandle(held);
    EXPECT_EQ(files.readFile(settings), "old");
    EXPECT_EQ(folder.entries(), 1u);
}

TEST_F(WindowsFiles, ReadsAFileAnotherProgramHasOpenForWriting) {
    files.writeFileAtomic(settings, "shared");
    // Read and write sharing let this writer in; readFile must open with sharing that admits a
    // writer already holding the file.
    const HANDLE writer = CreateFileW(toWide(settings).c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    EXPECT_EQ(files.readFile(settings), "shared");
    CloseHandle(writer);
}

TEST_F(WindowsFiles, MissingFilesAndFoldersAreNoFiles) {
    EXPECT_EQ(files.readFile(settings), std::nullopt);
    EXPECT_FALSE(files.fileExists(settings));
    EXPECT_EQ(files.stamp(settings), std::nullopt);
    // The scratch folder itself: a directory is no file to fileExists, readFile or stamp.
    const std::string self = toUtf8(folder.path().wstring());
    EXPECT_FALSE(files.fileExists(self));
    EXPECT_EQ(files.readFile(self), std::nullopt);
    EXPECT_EQ(files.stamp(self), std::nullopt);
}

TEST_F(WindowsFiles, EveryWriteGivesANewStampThatIsNotYetSettled) {
    files.writeFileAtomic(settings, "one");
    const auto first = files.stamp(settings);
    ASSERT_TRUE(first);
    EXPECT_EQ(files.stamp(settings), first) << "reading the stamp changes nothing";
    EXPECT_FALSE(files.isStampSettled(*first));
    files.writeFileAtomic(settings, "two");
    const auto second = files.stamp(settings);
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    // The size is the byte length of "two", which is 3.
    EXPECT_EQ(second->size, 3);
    FileStamp old = *second;
    // With both times set to zero, the same stamp counts as settled while the fresh one above did
    // not, so settling is decided by these times.
    old.modifiedNs = old.changedNs = 0;
    EXPECT_TRUE(files.isStampSettled(old));
}

TEST_F(WindowsFiles, FoldersAreMadeWithTheirParentsAndFoundWritable) {
    const std::string nested = folder.file(L"甲\\乙\\丙");
    EXPECT_FALSE(files.isWritableDirectory(nested));
    EXPECT_TRUE(files.createDirectories(nested));
    EXPECT_TRUE(files.createDirectories(nested)) << "an existing folder is fine";
    EXPECT_TRUE(files.isWritableDirectory(nested));
    // Still only the top folder of the new chain: isWritableDirectory removes whatever it writes
    // to probe the folder.
    EXPECT_EQ(folder.entries(), 1u) << "the write check leaves nothing behind";
    files.writeFileAtomic(settings, "x");
    // createDirectories reports false, rather than throwing, when a file already holds the path.
    EXPECT_FALSE(files.createDirectories(settings)) << "a file is in the way";
}

}  // namespace
}  // namespace kelvaro
