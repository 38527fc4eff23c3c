// Files dragged from another program onto the run list, dropped for real under Xvfb.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "core/config/ConfigFile.h"
#include "core/config/Scramble.h"
#include "platform/linux/system/PosixFileSystem.h"
#include "support/E2eHarness.h"

// posix_spawn reads the environment from this array, so the drag source runs with the test's
// environment, including the harness's display and buses.
extern char** environ;

namespace kelvaro::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Reads the whole file each call, so a caller can poll it; while the file is missing or has
// nothing written yet, the result is an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The drag source, its output in a file; started and ended here, by its own id.
class Helper {
public:
    // The pointers in argv point into the strings held by arguments, which stay alive until
    // posix_spawn returns. The const_cast is only to fit posix_spawn's char* array.
    Helper(const std::vector<std::string>& arguments, std::string logPath)
        : logPath_(std::move(logPath)) {
        std::vector<char*> argv;
        for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Descriptor 1 is the child's standard output, opened on the log file and truncated there,
        // so output() holds only this run's lines.
        posix_spawn_file_actions_addopen(&actions, 1, logPath_.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // A failed spawn leaves pid_ at 0, and the destructor then has nothing to stop.
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    // Stops the source with SIGTERM and then reaps it, so no finished child is left behind when
    // the test returns.
    ~Helper() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    std::string output() const { return readFile(logPath_); }

private:
    std::string logPath_;
    pid_t pid_ = 0;
};

TEST(RunListDrop, FilesDroppedFromAnotherProgramAreSavedWholeInOrder) {
    E2eHarness harness(RUNLIST_HOST);
    // The test runs only once the private buses are confined to the harness folder.
    ASSERT_TRUE(PrivateBuses::confinedTo(harness.folder()));
    // A path far past the 254 characters a fixed drop buffer would have kept.
    const fs::path deep = fs::path(harness.folder()) / "files" / std::string(120, 'a') /
                          std::string(120, 'b') / "程序 (2)";
    fs::create_directories(deep);
    // The paths must come back in this order. The first is deep and has a space, the second is a
    // folder, and the third has shell characters in its name.
    const std::vector<std::string> paths = {(deep / "run me.sh").string(),
                                            (fs::path(harness.folder()) / "files").string(),
                                            harness.folder() + "/files/x;$(y)"};
    // Only the two files are written. The folder in paths[1] already exists through
    // create_directories.
    for (const std::string& file : {paths[0], paths[2]}) std::ofstream(file) << "#!/bin/sh\n";
    ASSERT_GT(paths[0].size(), 254u);

    const pid_t host = harness.start();
    ASSERT_TRUE(E2eHarness::waitUntil([&] { return harness.isWindowVisible("运行文件选项"); }))
        << harness.programLog();
    // The list's geometry is read from this window, and both the drop point and the later click
    // are offsets from its origin.
    const auto window = harness.findWindow("运行文件选项", true);
    const auto list = harness.geometry(*window);
    ASSERT_TRUE(list.has_value());

    // The source is given all three paths in one drag.
    Helper source({DRAG_SOURCE, paths[0], paths[1], paths[2]}, harness.folder() + "/drag.log");
    ASSERT_TRUE(E2eHarness::waitUntil([&] { return harness.isWindowVisible("drag source"); }));
    // The drop point lies inside the list window, offset by (169, 92) from the origin its geometry
    // reports.
    const int targetX = list->x + 32 + 137;
    const int targetY = list->y + 29 + 63;
    harness.xdotool({"mousemove", "60", "60", "mousedown", "1"});
    // A drag follows the pointer in steps, as a hand would move it.
    for (int step = 1; step <= 4; ++step) {
        std::this_thread::sleep_for(150ms);
        // Each step moves a quarter of the way. If targetX were 460, x would go 160, 260, 360,
        // 460, and step 4 lands exactly on the target because step/4 is then 1.
        harness.xdotool({"mousemove", std::to_string(60 + (targetX - 60) * step / 4),
                         std::to_string(60 + (targetY - 60) * step / 4)});
    }
    std::this_thread::sleep_for(150ms);
    harness.xdotool({"mouseup", "1"});
    // The drop is complete only when the source's log reads exactly "dropped\n".
    ASSERT_TRUE(E2eHarness::waitUntil([&] { return source.output() == "dropped\n"; }));

    harness.click(list->x + 313 + 20, list->y + 108 + 10);  // 保存
    // The host's main returns once the window closes, so its exit means the settings file is
    // complete before the test reads it.
    ASSERT_TRUE(harness.waitForExit(host)) << harness.programLog();

    PosixFileSystem files;
    ConfigFile config(files, harness.configPath());
    // The default of -1 makes a missing count fail apart from a saved count of zero.
    ASSERT_EQ(config.readInteger("Task1", "FileCount", -1), 3) << harness.programLog();
    for (int i = 0; i < 3; ++i) {
        // Each stored path is unscrambled and must equal the dropped path in full, in drop order,
        // under keys FilePath1 to FilePath3.
        EXPECT_EQ(
            UnscrambleText(config.readString("Task1", "FilePath" + std::to_string(i + 1), "")),
            paths[i]);
    }
}

}  // namespace
}  // namespace kelvaro::test
