#include "core/config/ConfigLocation.h"

#include <gtest/gtest.h>

#include "fakes/MemoryFileSystem.h"

namespace kelvaro {
namespace {

struct LocationCase {
    const char* name;
    bool fileBesideExecutable;
    bool executableFolderWritable;
    std::string expected;
    bool createsUserFolder;
};

class ConfigLocation : public testing::TestWithParam<LocationCase> {};

TEST_P(ConfigLocation, PrefersThePortableLayout) {
    const LocationCase& c = GetParam();
    MemoryFileSystem fs;
    if (c.fileBesideExecutable) fs.setFile("/opt/kelvaro/ShutDown.Dat", "");
    if (!c.executableFolderWritable) fs.readOnlyFolders.insert("/opt/kelvaro");

    EXPECT_EQ(decideConfigPath("/opt/kelvaro", fs, "/home/u/.config"), c.expected);
    EXPECT_EQ(fs.createdFolders.contains("/home/u/.config/kelvaro"), c.createsUserFolder);
    EXPECT_EQ(fs.writes, 0) << "deciding creates no file";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigLocation,
    testing::Values(LocationCase{"ExistingFileWinsEvenReadOnly", true, false,
                                 "/opt/kelvaro/ShutDown.Dat", false},
                    LocationCase{"WritableFolder", false, true, "/opt/kelvaro/ShutDown.Dat", false},
                    LocationCase{"UserConfigFolder", false, false,
                                 "/home/u/.config/kelvaro/ShutDown.Dat", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConfigLocation, WindowsPathsAreJoinedWithBackslashes) {
    MemoryFileSystem fs;
    fs.readOnlyFolders.insert("C:\\Program Files\\Kelvaro");
    EXPECT_EQ(decideConfigPath("C:\\Program Files\\Kelvaro", fs,
                               "C:\\Users\\u\\AppData\\Roaming", "Kelvaro"),
              "C:\\Users\\u\\AppData\\Roaming\\Kelvaro\\ShutDown.Dat");
    EXPECT_TRUE(fs.createdFolders.contains("C:\\Users\\u\\AppData\\Roaming\\Kelvaro"));
    EXPECT_EQ(decideConfigPath("D:\\Tools\\", fs, "C:\\Users\\u", "Kelvaro"),
              "D:\\Tools\\ShutDown.Dat");
}

TEST(ConfigHome, FallsBackToDotConfigUnlessAbsolute) {
    EXPECT_EQ(resolveConfigHome("/x/cfg", "/home/u"), "/x/cfg");
    EXPECT_EQ(resolveConfigHome("", "/home/u"), "/home/u/.config");
    EXPECT_EQ(resolveConfigHome("relative/cfg", "/home/u/"), "/home/u/.config");
}

}  // namespace
}  // namespace kelvaro
