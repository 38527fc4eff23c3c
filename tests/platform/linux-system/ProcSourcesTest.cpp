/*
 * Exercises the /proc readers three ways. The parsers get sample text, and the counter classes and
 * findProcesses read a fake tree that FakeProcTree writes under a per-test sandbox folder.
 * openProcessDescriptor and BootClock run against the live system. FakeProcTree writes one folder
 * per process number holding comm, a stat line, cmdline and an optional exe link, so each
 * name-search case controls which of these sources carries the name.
 */
#include <signal.h>
#include <sys/wait.h>
#include <poll.h>
#include <unistd.h>

#include <fstream>

#include "platform/linux/system/ProcCounters.h"
#include "platform/linux/system/ProcProcesses.h"
#include "TempFolder.h"

namespace kelvaro {
namespace {

namespace fs = std::filesystem;

// Two header lines, the loopback, then two interfaces. wlp2s0 has its first counter glued to the
// colon, so its 30000 only counts if the number is read from right after the colon. Receive bytes
// are the first number after the colon and transmit bytes the ninth.
constexpr const char* kNetDev =
    "Inter-|   Receive                                                |  Transmit\n"
    " face |bytes    packets errs drop fifo frame compressed multicast|bytes    packets errs "
    "drop fifo colls carrier compressed\n"
    "    lo: 9000000    100    0    0    0     0          0         0  9000000     100    0    "
    "0    0     0       0          0\n"
    "  eth0: 1000  10 0 0 0 0 0 0 2000 20 0 0 0 0 0 0\n"
    "wlp2s0:30000 30 0 0 0 0 0 0 400 4 0 0 0 0 0 0\n";

// The expected sum takes receive and transmit bytes of each non-loopback interface: 1000 + 2000 +
// 30000 + 400 = 33400. Text with no counted interface gives no value rather than zero. A line with
// too few fields is skipped without changing the total, and 5e9 + 6e9 needs 64-bit sums.
TEST(ProcCounters, NetDevAddsEveryInterfaceButTheLoopback) {
    const struct {
        const char* name;
        std::string text;
        std::optional<std::uint64_t> bytes;
    } cases[] = {
        {"two interfaces", kNetDev, 1000 + 2000 + 30000 + 400},
        {"only the loopback", std::string(kNetDev).substr(0, std::string(kNetDev).find("  eth0")),
         std::nullopt},
        {"a cut line is left out", std::string(kNetDev) + "  eth1: 5 6 7\n", 33400},
        {"counters past 32 bits", "  eth0: 5000000000 0 0 0 0 0 0 0 6000000000 0 0 0 0 0 0 0\n",
         11'000'000'000ull},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseNetDev(c.text), c.bytes) << c.name;
}

// Busy sums user, nice, system, irq, softirq and steal (100+2+30+5+6+7 = 150). Total adds idle and
// iowait (150+5000+40 = 5190), leaving out guest and guest_nice. Only a leading cpu line counts,
// and fewer than four numbers give nothing.
TEST(ProcCounters, StatWorkingAndAllTime) {
    const struct {
        const char* name;
        const char* text;
        std::optional<std::uint64_t> busy;
        std::optional<std::uint64_t> total;
    } cases[] = {
        {"a current kernel", "cpu  100 2 30 5000 40 5 6 7 8 9\ncpu0 50 1 15 2500 20 2 3 3 4 4\n",
         100 + 2 + 30 + 5 + 6 + 7, 150 + 5000 + 40},
        {"an old kernel: four fields", "cpu 10 0 10 80\n", 20, 100},
        {"no cpu line first", "intr 1 2 3\ncpu 1 2 3 4\n", std::nullopt, std::nullopt},
        {"too few numbers", "cpu 1 2 3\n", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto times = parseProcStat(c.text);
        // ASSERT ends the test here when presence disagrees, before the dereferences below.
        ASSERT_EQ(times.has_value(), c.busy.has_value());
        if (!times) continue;
        EXPECT_EQ(times->busy, *c.busy);
        EXPECT_EQ(times->total, *c.total);
    }
}

class FakeProcTree : public test::TempFolderTest {
protected:
    fs::path proc() const { return fs::path(folder) / "proc"; }

    void write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    void process(int pid, const std::string& comm, char state = 'S',
                 const std::string& executable = "", const std::string& arguments = "") {
        const fs::path dir = proc() / std::to_string(pid);
        write(dir / "comm", comm + "\n");
        // Field two wraps the name in parentheses, so the name holding ')' and '(' checks that it
        // is not cut at its first ')'.
        write(dir / "stat", std::to_string(pid) + " (" + comm + ") " + state + " 1 1 1");
        write(dir / "cmdline", arguments);
        // The link is made only when an executable is given, and its target need not exist.
        if (!executable.empty()) fs::create_symlink(executable, dir / "exe");
    }
};

TEST_F(FakeProcTree, CountersReadFromTheTree) {
    write(proc() / "net" / "dev", kNetDev);
    write(proc() / "stat", "cpu 10 0 10 80\n");
    // Same total as parseNetDev gives for kNetDev, and 10+0+10+80 = 100 for the four-field stat. A
    // missing root gives empty results, not an exception.
    EXPECT_EQ(ProcNetworkCounters(proc()).totalBytes(), 33400u);
    EXPECT_EQ(ProcProcessorCounters(proc()).times()->total, 100u);
    EXPECT_FALSE(ProcNetworkCounters(proc() / "missing").totalBytes());
    EXPECT_FALSE(ProcProcessorCounters(proc() / "missing").times());
}

// comm keeps at most 15 characters, so 'render-farm-node' appears only cut. The full name is found
// through the exe link's name (105, not 106 whose link ends in 'nodes') or the first cmdline word
// (107). Matching is exact and case-sensitive, the zombie 102 is left out, and folders not named
// by digits alone are ignored.
TEST_F(FakeProcTree, ProcessesByTheNameTheListShows) {
    process(100, "ffmpeg");
    process(101, "ffmpeg", 'R');
    process(102, "ffmpeg", 'Z');                       // ended, not yet reaped
    process(103, "ffmpeg-wrapper");
    process(104, "my) odd (name");                     // a name with parentheses
    process(105, "render-farm-nod", 'S', "/opt/bin/render-farm-node", "");
    process(106, "render-farm-nod", 'S', "/opt/bin/render-farm-nodes", "");
    // The explicit length 28 keeps the embedded NUL: 25 characters of path, the separator, then
    // '-x'.
    process(107, "render-farm-nod", 'S', "", std::string("/usr/bin/render-farm-node\0-x", 28));
    write(proc() / "self" / "comm", "ffmpeg\n");       // not a process number
    write(proc() / "12abc" / "comm", "ffmpeg\n");
    const struct {
        const char* name;
        std::vector<int> pids;
    } cases[] = {
        {"ffmpeg", {100, 101}},
        {"ffmpeg-wrapper", {103}},
        {"my) odd (name", {104}},
        {"render-farm-node", {105, 107}},
        {"render-farm-nod", {105, 106, 107}},
        {"FFmpeg", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        std::vector<int> found = findProcesses(proc(), c.name);
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, c.pids) << c.name;
    }
    EXPECT_TRUE(findProcesses(proc() / "missing", "ffmpeg").empty());
}

// The descriptor becomes readable when the process ends, and not before.
TEST(ProcProcesses, DescriptorTellsTheEnd) {
    // The child sits in pause() until a signal, and SIGTERM's default action ends it.
    const pid_t child = fork();
    if (child == 0) {
        pause();
        _exit(0);
    }
    const int descriptor = openProcessDescriptor(child);
    ASSERT_GE(descriptor, 0) << "no pidfd on this kernel";
    pollfd watch{descriptor, POLLIN, 0};
    // A 100 ms poll times out with 0 while the child lives.
    EXPECT_EQ(poll(&watch, 1, 100), 0);
    kill(child, SIGTERM);
    EXPECT_EQ(poll(&watch, 1, 5000), 1);
    waitpid(child, nullptr, 0);
    close(descriptor);
    // Once reaped, the number names no process, so opening a descriptor for it fails.
    EXPECT_LT(openProcessDescriptor(child), 0);
}

TEST(BootClock, GoesForward) {
    BootClock clock;
    const auto first = clock.now();
    usleep(20'000);
    // A 20 ms sleep must show as at least 15 counts of the clock's duration, leaving slack for
    // timer coarseness.
    EXPECT_GE((clock.now() - first).count(), 15);
}

}  // namespace
}  // namespace kelvaro
