/*
 * Checks ConfigFile, which reads and writes a sectioned key=value settings file through a
 * file-system interface. The tests run against MemoryFileSystem, a fake that counts reads and
 * writes and can make a file unreadable, a folder read-only, or a change keep its stamp. They
 * cover defaults, creating the file, line breaks and long values. They also cover re-reading only
 * after a change, keeping the last good values with a one-time notice when the file turns bad,
 * batched writes, and failed writes that leave the file as it was.
 */
#include "core/config/ConfigFile.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/config/Scramble.h"
#include "fakes/MemoryFileSystem.h"

namespace kelvaro {
namespace {

const std::string kPath = "/app/ShutDown.Dat";

std::string good() {
    return "[Task1]\r\nTaskMode=3\r\n";
}

class ConfigFileTest : public testing::Test {
protected:
    MemoryFileSystem fs;
    ConfigFile config{fs, kPath};
};

TEST_F(ConfigFileTest, MissingFileSectionKeyOrNumberReadsTheDefault) {
    EXPECT_FALSE(config.exists());
    EXPECT_EQ(config.readInteger("Task1", "TaskMode", 7), 7);
    EXPECT_EQ(config.readString("Task1", "TaskMode1Time", "0"), "0");

    // 12abc is not a number and gives the default. $1F is read as hexadecimal 31, and a key
    // present with an empty value gives the empty string, not the default.
    fs.setFile(kPath, "[Task1]\nTaskMode=12abc\nRunOption=$1F\nTaskMode3Time=\n");
    EXPECT_EQ(config.readInteger("Task1", "TaskMode", 1), 1);
    EXPECT_EQ(config.readInteger("Task1", "RunOption", 1), 31);
    EXPECT_EQ(config.readInteger("Task2", "RunOption", 1), 1);
    EXPECT_EQ(config.readString("Task1", "TaskMode3Time", "1"), "") << "present but empty";
    EXPECT_EQ(fs.writes, 0) << "reading never writes a default";
}

TEST_F(ConfigFileTest, FirstWriteCreatesTheFileWithThatOneKey) {
    config.writeString("System", "DataFileCreate", "Success!");
    EXPECT_EQ(fs.content(kPath), "[System]\nDataFileCreate=Success!\n");
    config.writeInteger("Task2", "RunState", -1);
    // Section and key names match whatever their case.
    EXPECT_EQ(config.readInteger("task2", "runstate", 0), -1);
}

// On a system whose text files end lines with CR LF, a new file does too (older editors
// show it on one line otherwise); a file that is there keeps its own line ends.
TEST_F(ConfigFileTest, ANewFileTakesTheSystemsLineBreak) {
    fs.systemLineBreak = "\r\n";
    config.writeString("System", "DataFileCreate", "Success!");
    config.writeInteger("Task1", "RunState", 1);
    // A new file uses the system break throughout and sets sections apart with a blank line;
    // adding to an existing file keeps its LF.
    EXPECT_EQ(fs.content(kPath), "[System]\r\nDataFileCreate=Success!\r\n\r\n[Task1]\r\nRunState=1\r\n");
    fs.setFile(kPath, "[System]\nA=1\n");
    config.writeInteger("System", "B", 2);
    EXPECT_EQ(fs.content(kPath), "[System]\nA=1\nB=2\n");
}

TEST_F(ConfigFileTest, LongValuesComeBackWhole) {
    const std::string longValue(3000, 'p');
    config.writeString("Task1", "TaskMode1Time", longValue);
    EXPECT_EQ(config.readString("Task1", "TaskMode1Time", ""), longValue);

    std::string message;
    while (message.size() < 1100) message += "关机提醒 ";
    message.resize(1100);
    config.writeString("Task1", "MSGText", ScrambleText(message));
    // Scrambling doubles the length here: 1100 bytes are stored as 2200 characters and unscramble
    // whole.
    EXPECT_EQ(config.readString("Task1", "MSGText", "").size(), 2200u);
    EXPECT_EQ(UnscrambleText(config.readString("Task1", "MSGText", "")), message);
}

TEST_F(ConfigFileTest, AnotherProgramsEditIsSeenAtTheNextRead) {
    fs.setFile(kPath, "[Task1]\nRunState=1\n");
    EXPECT_EQ(config.readInteger("Task1", "RunState", 0), 1);
    const int readsAfterFirst = fs.reads;
    EXPECT_EQ(config.readInteger("Task1", "RunState", 0), 1);
    EXPECT_EQ(fs.reads, readsAfterFirst) << "an unchanged file is not parsed again";

    // New content is seen at once, and a removed file gives the default and no longer exists.
    fs.setFile(kPath, "[Task1]\nRunState=0\n");
    EXPECT_EQ(config.readInteger("Task1", "RunState", 5), 0);
    fs.removeFile(kPath);
    EXPECT_EQ(config.readInteger("Task1", "RunState", 5), 5);
    EXPECT_FALSE(config.exists());
}

TEST_F(ConfigFileTest, AParseIsNotReusedWhileTheStampMayStillMissAChange) {
    // With stamps that may not yet show a change, a parse is not reused, so a new value written
    // under the same stamp is still read.
    fs.stampsSettled = false;
    fs.setFile(kPath, "[Task1]\nRunState=1\n");
    EXPECT_EQ(config.readInteger("Task1", "RunState", 5), 1);
    fs.editKeepingStamp(kPath, "[Task1]\nRunState=0\n");
    EXPECT_EQ(config.readInteger("Task1", "RunState", 5), 0);
}

TEST_F(ConfigFileTest, WriteKeepsTheRestOfTheFile) {
    const std::string before = "; by hand\r\n[System]\r\nHotKey=2\r\nMine=x\r\n";
    fs.setFile(kPath, before);
    // Lower-case names find the stored HotKey. The write keeps the comment, the other key, the CR
    // LF breaks and the stored spelling of the key.
    config.writeInteger("system", "hotkey", 1);
    EXPECT_EQ(fs.content(kPath), "; by hand\r\n[System]\r\nHotKey=1\r\nMine=x\r\n");
    const int writes = fs.writes;
    config.writeInteger("System", "HotKey", 1);
    EXPECT_EQ(fs.writes, writes) << "an unchanged value needs no write";
}

// A file that cannot be read or understood does not take the settings away: the values read
// last stay until it reads well again, and the user is told once per such spell.
TEST_F(ConfigFileTest, AFileThatCannotBeUsedKeepsTheLastValuesAndIsToldOnce) {
    const std::string good = "[Task1]\r\nTaskMode=3\r\nRunOption=6\r\n";
    // The lengths are given because the strings hold zero bytes, which would end a plain literal;
    // one starts with a byte-order mark, the other does not.
    const std::string utf16("\xFF\xFE[\0T\0a\0s\0k\0" "1\0]\0", 16);
    const std::string utf16WithoutMark("[\0T\0a\0s\0k\0" "1\0]\0\r\0\n\0", 18);
    struct Case {
        const char* name;
        std::function<void()> spoil;
        const char* told;
    } cases[] = {
        {"unreadable", [&] { fs.unreadableFiles.insert(kPath); }, "无法读取设置文件“/app/ShutDown.Dat”"},
        {"UTF-16", [&] { fs.setFile(kPath, utf16); }, "不是 UTF-8 文本"},
        {"UTF-16 without a mark", [&] { fs.setFile(kPath, utf16WithoutMark); }, "不是 UTF-8 文本"},
        {"emptied", [&] { fs.setFile(kPath, ""); }, "变成了空文件"},
        {"only blanks", [&] { fs.setFile(kPath, "\r\n  \r\n"); }, "变成了空文件"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs.unreadableFiles.clear();
        fs.setFile(kPath, good);
        EXPECT_EQ(config.readInteger("Task1", "TaskMode", 0), 3);
        EXPECT_TRUE(config.notices().empty());
        c.spoil();
        fs.setFile(kPath, fs.content(kPath).value_or(""));  // a new stamp, as any change gives
        // Both keys keep their last good values, 3 and 6. Exactly one notice names the cause and
        // says the last settings are kept.
        EXPECT_EQ(config.readInteger("Task1", "TaskMode", 0), 3);
        EXPECT_EQ(config.readInteger("Task1", "RunOption", 1), 6);
        const auto told = config.notices();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find(c.told), std::string::npos) << told[0];
        EXPECT_NE(told[0].find("沿用上次读到的设置"), std::string::npos) << told[0];
        EXPECT_EQ(config.readInteger("Task1", "TaskMode", 0), 3);
        EXPECT_TRUE(config.notices().empty()) << "told once";
    }
    // Reading well again ends the spell; the next one is told again.
    fs.unreadableFiles.clear();
    fs.setFile(kPath, "[Task1]\r\nTaskMode=1\r\n");
    EXPECT_EQ(config.readInteger("Task1", "TaskMode", 0), 1);
    EXPECT_TRUE(config.notices().empty());
    fs.setFile(kPath, "");
    EXPECT_EQ(config.readInteger("Task1", "TaskMode", 0), 1);
    EXPECT_EQ(config.notices().size(), 1u);
}

// At the first start there is nothing to keep: an empty file is only new, an unreadable one
// is told as such and every read gives its default.
TEST_F(ConfigFileTest, AtTheFirstReadAnEmptyFileIsNewAndAnUnreadableOneIsTold) {
    fs.setFile(kPath, "");
    EXPECT_EQ(config.readInteger("Task1", "TaskMode", 0), 0);
    EXPECT_TRUE(config.notices().empty());

    MemoryFileSystem other;
    other.setFile(kPath, good());
    other.unreadableFiles.insert(kPath);
    ConfigFile fresh(other, kPath);
    // A fresh ConfigFile over an unreadable file has nothing to keep, so it reads the default, and
    // its one notice says it runs with no settings.
    EXPECT_EQ(fresh.readInteger("Task1", "TaskMode", 0), 0);
    const auto told = fresh.notices();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("按没有任何设置运行"), std::string::npos) << told[0];
}

// Emptied behind the program's back, the file gets the settings read last back with the next
// write, rather than that write alone; a UTF-16 file is never written over.
TEST_F(ConfigFileTest, AWriteRestoresAnEmptiedFileAndLeavesAUtf16OneAlone) {
    fs.setFile(kPath, "[Task1]\nTaskMode=3\n");
    EXPECT_EQ(config.readInteger("Task1", "TaskMode", 0), 3);
    fs.setFile(kPath, "");
    // The write puts back TaskMode=3, which was read before the file was emptied, together with
    // the new key.
    config.writeInteger("Task1", "RunState", 1);
    EXPECT_EQ(fs.content(kPath), "[Task1]\nTaskMode=3\nRunState=1\n");

    const std::string utf16("\xFF\xFE[\0S\0]\0", 8);
    fs.setFile(kPath, utf16);
    // A UTF-16 file is not rewritten: the write throws FileWriteError and the bytes stay as they
    // were.
    EXPECT_THROW(config.writeInteger("Task1", "RunState", 0), FileWriteError);
    EXPECT_EQ(fs.content(kPath), utf16);
}

// A megabyte in one value is cut at the read and told once; the program stays quick.
TEST_F(ConfigFileTest, AnOverlongValueIsCutAndToldOnce) {
    fs.setFile(kPath, "[Task1]\r\nTaskMode1Time=" + std::string(1 << 20, '9') + "\r\n");
    // A 1 MiB value is cut to 4096 characters, and the notice names [Task1] TaskMode1Time. After a
    // change that makes the file be parsed again, the same cut is not told again.
    EXPECT_EQ(config.readString("Task1", "TaskMode1Time", "").size(), 4096u);
    const auto told = config.notices();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("[Task1] TaskMode1Time"), std::string::npos) << told[0];
    fs.setFile(kPath, *fs.content(kPath) + "\r\n");
    EXPECT_EQ(config.readString("Task1", "TaskMode1Time", "").size(), 4096u);
    EXPECT_TRUE(config.notices().empty());
}

// Keys whose default must not stand in for a damaged value.
TEST_F(ConfigFileTest, AValidIntegerIsTheDefaultWhenMissingAndNothingWhenDamaged) {
    fs.setFile(kPath, "[Task1]\nRunOption=abc\n[Task2]\nRunOption=$6\n");
    // A damaged value gives nothing rather than the default, $6 gives 6, and a missing key gives
    // 1.
    EXPECT_EQ(config.readValidInteger(TaskId::Task1, keys::RunOption), std::nullopt);
    EXPECT_EQ(config.readValidInteger(TaskId::Task2, keys::RunOption), 6);
    fs.setFile(kPath, "[Task1]\n");
    EXPECT_EQ(config.readValidInteger(TaskId::Task1, keys::RunOption), 1);
}

// The writes of a batch reach the file in one write when it is committed, and not at all when
// it is not; reads see them meanwhile.
TEST_F(ConfigFileTest, ABatchIsOneWriteOrNone) {
    fs.setFile(kPath, "[Task1]\nTaskMode=1\n");
    const int before = fs.writes;
    {
        // Writes inside a batch are held until the outermost batch commits. The inner commit
        // writes nothing, reads already see the held values, and the outer commit makes one write
        // holding all three keys.
        ConfigFile::Batch batch(config);
        config.writeInteger("Task1", "TaskMode", 3);
        config.writeString("Task1", "TaskMode3Time", "5");
        {
            ConfigFile::Batch inner(config);
            config.writeInteger("Task1", "RunState", 0);
            inner.commit();
        }
        EXPECT_EQ(config.readInteger("Task1", "TaskMode", 0), 3);
        EXPECT_EQ(fs.writes, before);
        batch.commit();
    }
    EXPECT_EQ(fs.writes, before + 1);
    EXPECT_EQ(fs.content(kPath), "[Task1]\nTaskMode=3\nTaskMode3Time=5\nRunState=0\n");
    {
        // A batch that ends without a commit drops its writes: nothing is written, and TaskMode
        // reads 3 again.
        ConfigFile::Batch dropped(config);
        config.writeInteger("Task1", "TaskMode", 4);
    }
    EXPECT_EQ(fs.writes, before + 1);
    EXPECT_EQ(config.readInteger("Task1", "TaskMode", 0), 3);
    fs.readOnlyFolders.insert("/app");
    ConfigFile::Batch failing(config);
    config.writeInteger("Task1", "TaskMode", 2);
    // A commit that cannot write throws FileWriteError and leaves the file as the earlier commit
    // left it.
    EXPECT_THROW(failing.commit(), FileWriteError);
    EXPECT_EQ(fs.content(kPath), "[Task1]\nTaskMode=3\nTaskMode3Time=5\nRunState=0\n");
}

struct FailingWrite {
    const char* name;
    std::function<void(MemoryFileSystem&)> arrange;
    // arrange prepares the fake file system before the ConfigFile is built over it.
    std::string section, key, value;
};

class ConfigFileFailure : public testing::TestWithParam<FailingWrite> {};

TEST_P(ConfigFileFailure, ReportsTheFileAndLeavesItAsItWas) {
    MemoryFileSystem fs;
    const std::string before = "[System]\nHotKey=2\n";
    fs.setFile(kPath, before);
    GetParam().arrange(fs);
    ConfigFile config(fs, kPath);
    try {
        config.writeString(GetParam().section, GetParam().key, GetParam().value);
        // Reached only if the write did not throw.
        FAIL() << "the write was reported as done";
    } catch (const FileWriteError& error) {
        // The error names the path inside the corner quotes the messages use.
        EXPECT_NE(std::string(error.what()).find("“" + kPath + "”"), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(fs.content(kPath), before);
}

// Each case makes the write fail: a read-only folder, an unreadable file, or a line break or
// bracket in a value, key or section name. Each case is named after its name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigFileFailure,
    testing::Values(FailingWrite{"ReadOnlyFolder",
                                 [](auto& fs) { fs.readOnlyFolders.insert("/app"); }, "System",
                                 "HotKey", "1"},
                    FailingWrite{"UnreadableFileNotReplaced",
                                 [](auto& fs) { fs.unreadableFiles.insert(kPath); }, "System",
                                 "HotKey", "1"},
                    FailingWrite{"LineBreakInValue", [](auto&) {}, "Task1", "TaskMode1Time",
                                 "1\n[System]\nHotKey=1"},
                    FailingWrite{"LineBreakInKey", [](auto&) {}, "System", "HotKey\nX", "1"},
                    FailingWrite{"BracketInSection", [](auto&) {}, "System]\n[X", "HotKey", "1"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvaro
