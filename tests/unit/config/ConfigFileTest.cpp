#include "core/config/ConfigFile.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/config/Scramble.h"
#include "fakes/MemoryFileSystem.h"

namespace kelvaro {
namespace {

const std::string kPath = "/app/ShutDown.Dat";

class ConfigFileTest : public testing::Test {
protected:
    MemoryFileSystem fs;
    ConfigFile config{fs, kPath};
};

TEST_F(ConfigFileTest, MissingFileSectionKeyOrNumberReadsTheDefault) {
    EXPECT_FALSE(config.exists());
    EXPECT_EQ(config.readInteger("Task1", "TaskMode", 7), 7);
    EXPECT_EQ(config.readString("Task1", "TaskMode1Time", "0"), "0");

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
    EXPECT_EQ(config.readInteger("task2", "runstate", 0), -1);
}

// On a system whose text files end lines with CR LF, a new file does too (older editors
// show it on one line otherwise); a file that is there keeps its own line ends.
TEST_F(ConfigFileTest, ANewFileTakesTheSystemsLineBreak) {
    fs.systemLineBreak = "\r\n";
    config.writeString("System", "DataFileCreate", "Success!");
    config.writeInteger("Task1", "RunState", 1);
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
    EXPECT_EQ(config.readString("Task1", "MSGText", "").size(), 2200u);
    EXPECT_EQ(UnscrambleText(config.readString("Task1", "MSGText", "")), message);
}

TEST_F(ConfigFileTest, AnotherProgramsEditIsSeenAtTheNextRead) {
    fs.setFile(kPath, "[Task1]\nRunState=1\n");
    EXPECT_EQ(config.readInteger("Task1", "RunState", 0), 1);
    const int readsAfterFirst = fs.reads;
    EXPECT_EQ(config.readInteger("Task1", "RunState", 0), 1);
    EXPECT_EQ(fs.reads, readsAfterFirst) << "an unchanged file is not parsed again";

    fs.setFile(kPath, "[Task1]\nRunState=0\n");
    EXPECT_EQ(config.readInteger("Task1", "RunState", 5), 0);
    fs.removeFile(kPath);
    EXPECT_EQ(config.readInteger("Task1", "RunState", 5), 5);
    EXPECT_FALSE(config.exists());
}

TEST_F(ConfigFileTest, AParseIsNotReusedWhileTheStampMayStillMissAChange) {
    fs.stampsSettled = false;
    fs.setFile(kPath, "[Task1]\nRunState=1\n");
    EXPECT_EQ(config.readInteger("Task1", "RunState", 5), 1);
    fs.editKeepingStamp(kPath, "[Task1]\nRunState=0\n");
    EXPECT_EQ(config.readInteger("Task1", "RunState", 5), 0);
}

TEST_F(ConfigFileTest, WriteKeepsTheRestOfTheFile) {
    const std::string before = "; by hand\r\n[System]\r\nHotKey=2\r\nMine=x\r\n";
    fs.setFile(kPath, before);
    config.writeInteger("system", "hotkey", 1);
    EXPECT_EQ(fs.content(kPath), "; by hand\r\n[System]\r\nHotKey=1\r\nMine=x\r\n");
    const int writes = fs.writes;
    config.writeInteger("System", "HotKey", 1);
    EXPECT_EQ(fs.writes, writes) << "an unchanged value needs no write";
}

struct FailingWrite {
    const char* name;
    std::function<void(MemoryFileSystem&)> arrange;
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
        FAIL() << "the write was reported as done";
    } catch (const FileWriteError& error) {
        EXPECT_NE(std::string(error.what()).find("“" + kPath + "”"), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(fs.content(kPath), before);
}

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
