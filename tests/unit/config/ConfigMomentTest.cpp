#include <gtest/gtest.h>

#include <functional>

#include "core/config/ConfigFile.h"
#include "fakes/MemoryFileSystem.h"

namespace kelvaro {
namespace {

const std::string kPath = "/app/ShutDown.Dat";

// What one moment (one tick) costs and sees, given what happened to the file before it.
struct MomentCase {
    const char* name;
    bool settled;
    std::function<void(MemoryFileSystem&)> before;  // between the last moment and this one
    int stats;                                      // looks at the file in this moment
    int reads;                                      // whole reads of it
    int runState;                                   // what this moment reads
};

class ConfigMoment : public testing::TestWithParam<MomentCase> {};

TEST_P(ConfigMoment, LooksAtTheFileOnceAndSeesTheLatestChange) {
    const MomentCase& c = GetParam();
    MemoryFileSystem fs;
    fs.stampsSettled = c.settled;
    fs.setFile(kPath, "[Task1]\nTaskMode=1\nRunState=1\n");
    ConfigFile config(fs, kPath);
    {
        const ConfigFile::Moment earlier(config);
        config.readInteger("Task1", "RunState", -1);
    }
    c.before(fs);
    fs.stats = 0;
    fs.reads = 0;
    int runState = -2;
    {
        const ConfigFile::Moment moment(config);
        const bool exists = config.exists();
        for (int i = 0; i < 20; ++i) config.readInteger("Task1", "TaskMode", 0);
        runState = config.readInteger("Task1", "RunState", -1);
        EXPECT_EQ(exists, runState != -1);
    }
    EXPECT_EQ(fs.stats, c.stats);
    EXPECT_EQ(fs.reads, c.reads);
    EXPECT_EQ(runState, c.runState);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigMoment,
    testing::Values(
        MomentCase{"Unchanged", true, [](auto&) {}, 1, 0, 1},
        MomentCase{"ChangedByAnotherProgram", true,
                   [](auto& fs) { fs.setFile(kPath, "[Task1]\nRunState=0\n"); }, 1, 1, 0},
        MomentCase{"Removed", true, [](auto& fs) { fs.removeFile(kPath); }, 1, 0, -1},
        // A stamp within the file system's time step may hide a change: read again, once.
        MomentCase{"UnsettledStamp", false,
                   [](auto& fs) { fs.editKeepingStamp(kPath, "[Task1]\nRunState=3\n"); }, 1, 1,
                   3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConfigMomentWrite, AWriteInsideAMomentIsReadBackAndOutsideEveryReadLooks) {
    MemoryFileSystem fs;
    fs.setFile(kPath, "[Task1]\nRunState=1\n");
    ConfigFile config(fs, kPath);
    {
        const ConfigFile::Moment moment(config);
        EXPECT_EQ(config.readInteger("Task1", "RunState", -1), 1);
        config.writeInteger("Task1", "RunState", 0);
        EXPECT_EQ(config.readInteger("Task1", "RunState", -1), 0);
        fs.setFile(kPath, "[Task1]\nRunState=7\n");
        EXPECT_EQ(config.readInteger("Task1", "RunState", -1), 0) << "one look per moment";
    }
    fs.stats = 0;
    EXPECT_EQ(config.readInteger("Task1", "RunState", -1), 7);
    EXPECT_EQ(config.readInteger("Task1", "RunState", -1), 7);
    EXPECT_EQ(fs.stats, 2) << "outside a moment each read looks at the file";
}

}  // namespace
}  // namespace kelvaro
