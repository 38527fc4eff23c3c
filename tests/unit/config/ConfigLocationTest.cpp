/*
 * Checks how decideConfigPath picks the settings file and how resolveConfigHome builds the
 * per-user config home. Each case seeds an in-memory file system with an optional portable file
 * beside the executable and some read-only folders. It then checks the returned path, whether the
 * per-user kelvaro folder was created, and the fake's write count. In every case the portable file
 * is expected to stay byte for byte as it was.
 */
#include "core/config/ConfigLocation.h"

#include <gtest/gtest.h>

#include "fakes/MemoryFileSystem.h"

namespace kelvaro {
namespace {

// One layout. It holds whether the portable file exists and whether the executable's folder
// accepts writes, then the expected path, and whether a per-user folder and a copy are expected.
struct LocationCase {
    const char* name;
    bool fileBesideExecutable;
    bool executableFolderWritable;
    std::string expected;
    bool createsUserFolder;
    bool copiesPortableFile = false;
};

class ConfigLocation : public testing::TestWithParam<LocationCase> {};

TEST_P(ConfigLocation, PrefersThePortableLayout) {
    const LocationCase& c = GetParam();
    MemoryFileSystem fs;
    if (c.fileBesideExecutable) fs.setFile("/opt/kelvaro/ShutDown.Dat", "[System]\nSound=0\n");
    // A read-only executable folder is what moves the choice to the per-user path.
    if (!c.executableFolderWritable) fs.readOnlyFolders.insert("/opt/kelvaro");

    EXPECT_EQ(decideConfigPath("/opt/kelvaro", fs, "/home/u/.config"), c.expected);
    EXPECT_EQ(fs.createdFolders.contains("/home/u/.config/kelvaro"), c.createsUserFolder);
    // Only an existing file in a read-only folder is copied. That takes exactly one write, and the
    // copy's content must match the portable file.
    if (c.copiesPortableFile) {
        EXPECT_EQ(fs.writes, 1);
        EXPECT_EQ(fs.content(c.expected), "[System]\nSound=0\n");
    } else {
        EXPECT_EQ(fs.writes, 0) << "deciding creates no file";
    }
    if (c.fileBesideExecutable) {
        EXPECT_EQ(fs.content("/opt/kelvaro/ShutDown.Dat"), "[System]\nSound=0\n");
    }
}

// Once the per-user file exists it wins, and the portable one is neither copied again nor
// changed.
TEST(ConfigLocationCopy, HappensOnlyTheFirstTime) {
    MemoryFileSystem fs;
    fs.setFile("/opt/kelvaro/ShutDown.Dat", "[System]\nSound=0\n");
    fs.setFile("/home/u/.config/kelvaro/ShutDown.Dat", "[System]\nSound=1\n");
    fs.readOnlyFolders.insert("/opt/kelvaro");
    EXPECT_EQ(decideConfigPath("/opt/kelvaro", fs, "/home/u/.config"),
              "/home/u/.config/kelvaro/ShutDown.Dat");
    EXPECT_EQ(fs.writes, 0);
    EXPECT_EQ(fs.content("/home/u/.config/kelvaro/ShutDown.Dat"), "[System]\nSound=1\n");
}

// Without a per-user copy the portable file is still read rather than lost.
TEST(ConfigLocationCopy, FailedCopyKeepsThePortableFile) {
    // With both folders read-only the copy cannot land, so the portable path is returned and its
    // settings are still read.
    MemoryFileSystem fs;
    fs.setFile("/opt/kelvaro/ShutDown.Dat", "[System]\nSound=0\n");
    fs.readOnlyFolders.insert("/opt/kelvaro");
    fs.readOnlyFolders.insert("/home/u/.config/kelvaro");
    EXPECT_EQ(decideConfigPath("/opt/kelvaro", fs, "/home/u/.config"),
              "/opt/kelvaro/ShutDown.Dat");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigLocation,
    testing::Values(LocationCase{"ExistingFileInReadOnlyFolderIsCopiedToTheUser", true, false,
                                 "/home/u/.config/kelvaro/ShutDown.Dat", true, true},
                    LocationCase{"ExistingFileInWritableFolder", true, true,
                                 "/opt/kelvaro/ShutDown.Dat", false},
                    LocationCase{"WritableFolder", false, true, "/opt/kelvaro/ShutDown.Dat", false},
                    LocationCase{"UserConfigFolder", false, false,
                                 "/home/u/.config/kelvaro/ShutDown.Dat", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConfigHome, FallsBackToDotConfigUnlessAbsolute) {
    EXPECT_EQ(resolveConfigHome("/x/cfg", "/home/u"), "/x/cfg");
    EXPECT_EQ(resolveConfigHome("", "/home/u"), "/home/u/.config");
    // A relative value counts as unset, and the home folder's trailing slash is not doubled.
    EXPECT_EQ(resolveConfigHome("relative/cfg", "/home/u/"), "/home/u/.config");
}

}  // namespace
}  // namespace kelvaro
