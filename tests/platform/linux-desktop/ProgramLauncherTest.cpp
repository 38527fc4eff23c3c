// Run-list entries start as exactly that file: no shell sees the path.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDeadlineTimer>
#include <QThread>
#include <filesystem>
#include <fstream>
#include <set>

#include "Sandbox.h"
#include "platform/linux/desktop/QtProgramLauncher.h"
#include "support/LogCapture.h"

namespace kelvaro {
namespace {

namespace fs = std::filesystem;

// Waits for a started process to leave its traces (process start, not timed behaviour).
bool waitFor(const std::function<bool()>& done) {
    for (QDeadlineTimer deadline(10'000); !deadline.hasExpired(); QThread::msleep(20))
        if (done()) return true;
    return done();
}

// Names of the files in a folder that have been written (a marker is created empty first).
std::set<std::string> filesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.file_size() > 0) names.insert(entry.path().filename());
    return names;
}

class ProgramLauncherTest : public testing::Test {
protected:
    void SetUp() override {
        root = fs::path(test::sandboxBuses().folder()) / "launch";
        fs::remove_all(root);
        fs::create_directories(root / "markers");
    }

    // A script that records which one it is and where its standard input comes from.
    std::string script(const std::string& name, const std::string& id, bool executable = true,
                       const std::string& firstLine = "#!/bin/sh") {
        const fs::path path = root / name;
        std::ofstream(path) << firstLine << "\nreadlink /proc/self/fd/0 > '"
                            << (root / "markers" / id).string() << "'\n";
        chmod(path.c_str(), executable ? 0700 : 0600);
        return path;
    }

    fs::path root;
    QtProgramLauncher launcher;
};

TEST_F(ProgramLauncherTest, HostilePathsStartExactlyThatFile) {
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"with blank", "blank"},        {"quote'\"s", "quotes"}, {"semi;touch injected", "semi"},
        {"$(touch injected)", "subst"}, {"-leading", "dash"},    {"new\nline", "newline"},
        {"中文 程序`id`", "chinese"},
    };
    for (const auto& [name, id] : entries)
        EXPECT_TRUE(launcher.startProgram(script(name, id))) << name;
    std::set<std::string> expected;
    for (const auto& entry : entries) expected.insert(entry.second);
    ASSERT_TRUE(waitFor([&] { return filesIn(root / "markers").size() >= expected.size(); }));
    EXPECT_EQ(filesIn(root / "markers"), expected);
    for (const auto& id : expected) {
        std::string input;
        std::getline(std::ifstream(root / "markers" / id), input);
        EXPECT_EQ(input, "/dev/null") << id;
    }
    EXPECT_FALSE(fs::exists("injected"));
    EXPECT_FALSE(fs::exists(root / "injected"));
}

TEST_F(ProgramLauncherTest, OnlyAbsolutePathsToExecutableFilesStart) {
    fs::create_directories(root / "folder");
    script("plain text", "text", false);
    script("no interpreter", "bare", true, "echo no shebang");
    script("named", "named");
    const std::string refused[] = {
        "",
        (root / "missing").string(),
        (root / "folder").string(),
        (root / "plain text").string(),
        (root / "no interpreter").string(),
        "launch/named",  // relative: would depend on the current folder or PATH
        "sh",            // a bare name would be looked up on PATH
    };
    test::LogCapture log;
    for (const auto& path : refused) EXPECT_FALSE(launcher.startProgram(path)) << path;
    EXPECT_TRUE(filesIn(root / "markers").empty());
    // Each one that could not start is named in the log.
    EXPECT_EQ(log.matching("kelvaro.platform", "run list: cannot start").size(),
              std::size(refused));
    EXPECT_EQ(log.matching("kelvaro.platform", "no interpreter").size(), 1u);
}

}  // namespace
}  // namespace kelvaro
