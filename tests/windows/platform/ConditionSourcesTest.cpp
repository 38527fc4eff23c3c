#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>

#include "platform/windows/WindowsConditionSources.h"
#include "platform/windows/WindowsProgramWatch.h"
#include "windows/support/ScratchFolder.h"

namespace kelvaro {
namespace {

// Runs this thread's messages until `done` or the time is up.
void pumpUntil(const std::function<bool()>& done, DWORD ms = 5000) {
    const ULONGLONG end = GetTickCount64() + ms;
    while (!done() && GetTickCount64() < end) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

TEST(WindowsConditionSources, CountersAndTheIdleTimeAnswer) {
    WindowsIdleTime idle;
    const auto idleTime = idle.idleTime();
    ASSERT_TRUE(idleTime);
    EXPECT_GE(idleTime->count(), 0);
    EXPECT_FALSE(idle.watchForInput([] {}));

    WindowsProcessorCounters processor;
    const auto first = processor.times();
    ASSERT_TRUE(first);
    Sleep(100);  // for the system to count some time, not to measure it
    const auto second = processor.times();
    ASSERT_TRUE(second);
    EXPECT_GE(second->total, first->total);
    EXPECT_LE(second->busy - first->busy, second->total - first->total);

    // Wine may list the loopback alone: then no network to watch, never a failure.
    WindowsNetworkCounters network;
    const auto firstBytes = network.totalBytes();
    const auto laterBytes = network.totalBytes();
    EXPECT_EQ(firstBytes.has_value(), laterBytes.has_value());
    if (firstBytes && laterBytes) {
        EXPECT_GE(*laterBytes, *firstBytes);
    }

    TickCountClock clock;
    EXPECT_GT(clock.now().count(), 0);
}

// The marker program under a name no other process has, waiting a minute.
class ProgramWatchTest : public testing::Test {
protected:
    ScratchFolder folder{L"watch"};
    const std::wstring name = L"kvwatch" + std::to_wstring(GetCurrentProcessId()) + L".exe";
    std::vector<PROCESS_INFORMATION> started;

    ProgramWatchTest() {
        std::filesystem::copy_file(toWide(KELVARO_MARKER_PROGRAM), folder.path() / name);
    }
    ~ProgramWatchTest() override {
        for (const auto& process : started) end(process);
    }
    PROCESS_INFORMATION start() {
        std::wstring line = L"\"" + (folder.path() / name).wstring() + L"\" --wait";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        EXPECT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &startup, &process));
        started.push_back(process);
        return process;
    }
    static void end(const PROCESS_INFORMATION& process) {
        TerminateProcess(process.hProcess, 0);
        WaitForSingleObject(process.hProcess, 5000);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
};

TEST_F(ProgramWatchTest, EndedOnceEveryProcessOfTheNameHasEnded) {
    WindowsProgramWatch watch;
    const std::string utf8 = toUtf8(name);
    EXPECT_EQ(watch.countRunning(utf8), 0);
    start();
    start();
    EXPECT_EQ(watch.countRunning(utf8), 2);
    // The name as the process list shows it, in any letter case.
    std::string upper = utf8;
    for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(watch.countRunning(upper), 2);
    // Without its ".exe", as "ffmpeg" is typed; a shorter start of the name is another program.
    EXPECT_EQ(watch.countRunning(utf8.substr(0, utf8.size() - 4)), 2);
    EXPECT_EQ(watch.countRunning(utf8.substr(0, utf8.size() - 5)), 0);

    int ended = 0;
    ASSERT_TRUE(watch.watchUntilEnded(utf8, [&] { ++ended; }));
    end(started[0]);
    pumpUntil([] { return false; }, 300);
    EXPECT_EQ(ended, 0);
    end(started[1]);
    started.clear();
    pumpUntil([&] { return ended > 0; });
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(watch.countRunning(utf8), 0);
}

TEST_F(ProgramWatchTest, NoneRunningEndsAtOnceAndAStopWaitsNoLonger) {
    WindowsProgramWatch watch;
    int ended = 0;
    ASSERT_TRUE(watch.watchUntilEnded(toUtf8(name), [&] { ++ended; }));
    pumpUntil([&] { return ended > 0; });
    EXPECT_EQ(ended, 1);
    start();
    ASSERT_TRUE(watch.watchUntilEnded(toUtf8(name), [&] { ++ended; }));
    watch.stopWatching();
    end(started[0]);
    started.clear();
    pumpUntil([] { return false; }, 300);
    EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace kelvaro
