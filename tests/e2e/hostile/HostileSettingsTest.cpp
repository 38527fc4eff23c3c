// Damaged settings files: hostile values in every key, and files that hold nothing usable.
// The program must keep running, report a bad value at most once and lose no other line.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <set>
#include <sstream>

#include "core/config/Scramble.h"
#include "support/E2eHarness.h"

namespace kelvaro::test {
namespace {

using namespace std::chrono_literals;

const std::string kTitle = "Kelvaro Ver 2.0";
const std::string kWarningTitle = "发生了一个错误";
constexpr std::uint32_t kF1 = 0xffbe;

const std::vector<std::string> kSystemKeys = {
    "DataFileCreate", "HotKey",  "HotKeyValue", "TaskRadioShow", "ShowTip",  "PlaySound",
    "PleaseAR",       "AutoRun", "Trayicon",    "SoundOption",   "SoundPath"};
const std::vector<std::string> kTaskKeys = {
    "TaskSetMode",      "TaskMode",         "TaskMode1Time",    "TaskMode2Sun",
    "TaskMode2Mon",     "TaskMode2Tue",     "TaskMode2Wed",     "TaskMode2Thu",
    "TaskMode2Fri",     "TaskMode2Sat",     "TaskMode2SunTime", "TaskMode2MonTime",
    "TaskMode2TueTime", "TaskMode2WedTime", "TaskMode2ThuTime", "TaskMode2FriTime",
    "TaskMode2SatTime", "TaskMode3Time",    "SavRunState",      "TaskMode4Date",
    "TaskMode4Time",    "RunOption",        "ShutOption",       "MSGOption",
    "MSGText",          "TimeBeforeTip",    "RunState",         "FileCount",
    "FilePath1",        "FilePath2",        "FilePath3"};

const std::vector<std::string>& hostileValues() {
    static const std::vector<std::string> values = {"",
                                                    "99999999999999999999",
                                                    "2147483647",
                                                    "$7FFFFFFF",
                                                    "-1",
                                                    "-2147483648",
                                                    "abc",
                                                    "12abc",
                                                    std::string(3000, '7'),
                                                    "\xff\xfe\xc3\x28\xa0\xa1\xe4\xb8"};
    return values;
}

// Keys the program writes itself at start-up, on start and stop of a task and on close. The
// two option boxes write their value back when start-up ticks them for a value other than 1.
const std::set<std::string> kWrittenByTheProgram = {"DataFileCreate", "RunState", "TaskRadioShow",
                                                    "PleaseAR",       "ShowTip",  "PlaySound"};

// The file's lines without those the program may legitimately rewrite.
std::vector<std::string> untouchable(const std::string& text) {
    std::vector<std::string> kept;
    for (const auto& line : E2eHarness::lines(text)) {
        if (!kWrittenByTheProgram.contains(line.substr(0, line.find('=')))) kept.push_back(line);
    }
    return kept;
}

// The untouchable lines that differ, cut short so that 3000-character values stay readable.
std::string changes(const std::string& before, const std::string& after) {
    const auto a = untouchable(before), b = untouchable(after);
    std::string report;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string x = i < a.size() ? a[i] : "(none)", y = i < b.size() ? b[i] : "(none)";
        if (x != y) report += "\n  " + x.substr(0, 40) + "  ->  " + y.substr(0, 40);
    }
    return report;
}

std::string clockText(std::time_t at) {
    std::tm local{};
    localtime_r(&at, &local);
    std::array<char, 16> text{};
    std::strftime(text.data(), text.size(), "%H:%M:%S", &local);
    return text.data();
}

class HostileSettingsTest : public ::testing::Test {
protected:
    // The program started on `file`: its window is shown, another start brings it up again,
    // and it is still there a few ticks later.
    pid_t startAndProbe(const std::string& file) {
        harness.writeConfig(file);
        const pid_t pid = harness.start();
        EXPECT_TRUE(E2eHarness::waitUntil([&] { return harness.isWindowVisible(kTitle); }))
            << harness.programLog();
        EXPECT_EQ(harness.runToEnd({}, 5s), 0) << harness.programLog();
        EXPECT_TRUE(harness.isWindowVisible(kTitle));
        EXPECT_TRUE(harness.isRunning(pid)) << harness.programLog();
        return pid;
    }
    // Visible warning windows; a warning repeated on every tick would show here.
    int warnings() const {
        FILE* pipe = ::popen(
            ("xdotool search --onlyvisible --name '^" + kWarningTitle + "$' 2>/dev/null").c_str(),
            "r");
        if (!pipe) return -1;
        int count = 0;
        for (int c; (c = std::fgetc(pipe)) != EOF;) count += c == '\n';
        ::pclose(pipe);
        return count;
    }
    // Lets ticks pass and checks the program neither ended nor warned again meanwhile.
    void expectCalmTicks(pid_t pid, int allowedWarnings) {
        const int before = warnings();
        EXPECT_LE(before, allowedWarnings);
        EXPECT_FALSE(E2eHarness::waitUntil(
            [&] { return !harness.isRunning(pid) || warnings() != before; }, 2s))
            << harness.programLog();
        EXPECT_TRUE(harness.isRunning(pid));
    }
    void stop(pid_t pid) {
        ::kill(pid, SIGTERM);
        EXPECT_TRUE(harness.waitForExit(pid)) << harness.programLog();
    }

    E2eHarness harness{KELVARO_PROGRAM};
};

// Every key gets a hostile value; the values rotate so that each key meets each of them in
// one of the starts. Task2 is listed twice, the second copy with other values.
TEST_F(HostileSettingsTest, HostileValuesInEveryKeyNeitherStopNorLoseAnything) {
    const auto& values = hostileValues();
    for (std::size_t round = 0; round < values.size(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::size_t next = round;
        const auto section = [&](const std::string& name, const std::vector<std::string>& keys) {
            std::string text = "[" + name + "]\r\n";
            for (const auto& key : keys) {
                const bool quiet = key == "PleaseAR" && round % 2 == 0;  // the question, too
                text += key + "=" + (quiet ? "0" : values[next++ % values.size()]) + "\r\n";
            }
            return text;
        };
        const std::string file = section("System", kSystemKeys) + section("Task1", kTaskKeys) +
                                 section("Task2", kTaskKeys) + section("task2", kTaskKeys);
        const pid_t pid = startAndProbe(file);
        expectCalmTicks(pid, 2);
        const auto after = harness.readConfig();
        ASSERT_TRUE(after);
        EXPECT_EQ(changes(file, *after), "");
        stop(pid);
    }
}

// One hostile key in a task that runs: each may be reported once, never per tick.
TEST_F(HostileSettingsTest, ARunningTaskWithOneHostileKeyIsReportedAtMostOnce) {
    const std::string quiet = "[System]\r\nPleaseAR=0\r\nShowTip=1\r\nPlaySound=0\r\n";
    const std::string soon = clockText(std::time(nullptr) + 3600);
    const struct {
        const char* name;
        std::string task1;
    } cases[] = {
        {"delay of huge minutes",
         "TaskMode=3\r\nTaskMode3Time=99999999999999999999\r\nSavRunState=1\r\nRunState=1\r\n"},
        {"delay of int max minutes",
         "TaskMode=3\r\nTaskMode3Time=2147483647\r\nSavRunState=1\r\nRunState=1\r\n"},
        {"tip huge minutes ahead", "TaskMode=1\r\nTaskMode1Time=" + soon +
                                       "\r\nTimeBeforeTip=99999999999999999999\r\n"
                                       "RunOption=6\r\nRunState=1\r\n"},
        {"tip int max minutes ahead", "TaskMode=1\r\nTaskMode1Time=" + soon +
                                          "\r\nTimeBeforeTip=2147483647\r\n"
                                          "RunOption=6\r\nRunState=1\r\n"},
        {"one-time date of 3000 characters",
         "TaskMode=4\r\nTaskMode4Date=" + std::string(3000, '2') +
             "\r\nTaskMode4Time=12:00:00\r\nRunState=1\r\n"},
        {"daily time of invalid bytes",
         "TaskMode=1\r\nTaskMode1Time=\xff\xfe:\xc3\x28\r\nRunState=1\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = quiet + "[Task1]\r\n" + c.task1;
        const pid_t pid = startAndProbe(file);
        expectCalmTicks(pid, 1);
        EXPECT_EQ(changes(file, harness.readConfig().value_or("")), "");
        stop(pid);
    }
}

// Hot key values that are no shortcut at all: the program still starts and comes back on
// another start.
TEST_F(HostileSettingsTest, ABrokenOwnHotKeyKeepsTheProgramReachable) {
    for (const char* value : {"99999999999999999999", "-1", "2147483647", "$FFFFFFFF"}) {
        SCOPED_TRACE(value);
        const std::string file =
            std::string("[System]\r\nPleaseAR=0\r\nHotKey=2\r\nHotKeyValue=") + value + "\r\n";
        const pid_t pid = startAndProbe(file);
        expectCalmTicks(pid, 1);
        EXPECT_EQ(changes(file, harness.readConfig().value_or("")), "");
        stop(pid);
    }
}

// A damaged count must not make the run-list action read and start billions of entries.
TEST_F(HostileSettingsTest, AHugeRunListCountFiresAndStaysResponsive) {
    const std::string marker = harness.folder() + "/ran";
    const std::string script = harness.folder() + "/mark.sh";
    std::ofstream(script) << "#!/bin/sh\ntouch '" << marker << "'\n";
    ::chmod(script.c_str(), 0755);
    const std::string file =
        "[System]\r\nPleaseAR=0\r\nShowTip=0\r\nPlaySound=0\r\n[Task1]\r\nTaskMode=1\r\n"
        "TaskMode1Time=" +
        clockText(std::time(nullptr) + 3) + "\r\nRunOption=5\r\nRunState=1\r\nFileCount=" +
        "2147483647\r\nFilePath1=" + ScrambleText(script) + "\r\n";
    const pid_t pid = startAndProbe(file);
    ASSERT_TRUE(E2eHarness::waitUntil([&] { return ::access(marker.c_str(), F_OK) == 0; }, 8s))
        << harness.programLog();
    EXPECT_TRUE(harness.isRunning(pid));
    EXPECT_EQ(changes(file, harness.readConfig().value_or("")), "");
    // Still busy reading entries, it would not take in the end of the session.
    ::kill(pid, SIGTERM);
    EXPECT_TRUE(harness.waitForExit(pid, 5s)) << "frozen after firing";
}

// A file that exists but holds nothing usable starts like a missing one.
TEST_F(HostileSettingsTest, AnEmptyOrTruncatedFileStartsWithDefaults) {
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"empty", ""},
        {"cut in the first header", "[Sys"},
        {"binary junk", std::string("\x00\x01\xff\xfe[\x80\x13=\x00\n\x7f\xc0", 13)},
        {"only a byte order mark", "\xef\xbb\xbf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const pid_t pid = startAndProbe(c.content);
        const auto after = E2eHarness::lines(harness.readConfig().value_or(""));
        EXPECT_NE(std::find(after.begin(), after.end(), "DataFileCreate=Success!"), after.end());
        // Defaults: the hot key Alt+F1 is held.
        EXPECT_FALSE(harness.canGrabKey(kF1, XCB_MOD_MASK_1));
        stop(pid);
    }
}

}  // namespace
}  // namespace kelvaro::test
