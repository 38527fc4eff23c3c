// Time of one tick with both tasks started against a settings file of realistic size:
// every key is read from the file at each tick, as the program does.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <thread>

#include "core/config/ConfigFile.h"
#include "core/config/Scramble.h"
#include "core/engine/TaskEngine.h"
#include "fakes/FakeClock.h"
#include "fakes/MemoryFileSystem.h"
#include "fakes/RecordingMainView.h"
#include "fakes/RecordingTaskActions.h"
#include "platform/linux/system/PosixFileSystem.h"

namespace kelvaro {
namespace {

std::string realisticFile() {
    std::string text =
        "[System]\r\nDataFileCreate=Success!\r\nHotKey=1\r\nTaskRadioShow=1\r\nShowTip=1\r\n"
        "PlaySound=1\r\nPleaseAR=0\r\nTrayicon=1\r\nSoundOption=1\r\n";
    text +=
        "[Task1]\r\nTaskSetMode=1\r\nTaskMode=2\r\nRunOption=1\r\nShutOption=1\r\n"
        "MSGOption=2\r\nMSGText=" +
        ScrambleText("今天的工作到此为止，电脑马上就要关闭了。") +
        "\r\nTimeBeforeTip=5\r\nRunState=1\r\n";
    for (const char* day : {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"})
        text += std::string("TaskMode2") + day + "=1\r\nTaskMode2" + day + "Time=22:30:00\r\n";
    text +=
        "[Task2]\r\nTaskSetMode=1\r\nTaskMode=1\r\nTaskMode1Time=23:45:00\r\nRunOption=5\r\n"
        "TimeBeforeTip=10\r\nRunState=1\r\nFileCount=5\r\n";
    for (int i = 1; i <= 5; ++i)
        text += "FilePath" + std::to_string(i) + "=" +
                ScrambleText("/home/user/bin/backup-step-" + std::to_string(i) + ".sh") + "\r\n";
    return text;
}

struct Rig {
    Rig(FileSystem& files, const std::string& path)
        : config(files, path), engine(config, clock, clock, view, dialog, actions, actions) {
        clock.set(2024, 1, 1, 8, 0, 0, 500);
        engine.RestoreTaskState(TaskId::Task1);
        engine.RestoreTaskState(TaskId::Task2);
    }
    ConfigFile config;
    FakeClock clock;
    RecordingMainView view;
    MessageDialog dialog{view};
    RecordingTaskActions actions{clock};
    TaskEngine engine;
};

void runTicks(benchmark::State& state, Rig& rig) {
    for (auto _ : state) {
        rig.clock.advanceSeconds(1);
        rig.engine.tick();
    }
}

void TickInMemory(benchmark::State& state) {
    MemoryFileSystem files;
    files.setFile("/app/ShutDown.Dat", realisticFile());
    Rig rig(files, "/app/ShutDown.Dat");
    runTicks(state, rig);
}
BENCHMARK(TickInMemory);

// The real file in a private temporary folder, never the user's own settings. Set up once:
// a file changed within the last second is read afresh at every read, and the steady
// state is a file left alone for a while.
struct DiskRig {
    DiskRig() : folder(makeFolder()), path(folder + "/ShutDown.Dat") {
        files.writeFileAtomic(path, realisticFile());
        rig = std::make_unique<Rig>(files, path);
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    }
    ~DiskRig() {
        rig.reset();
        std::filesystem::remove_all(folder);
    }
    static std::string makeFolder() {
        char name[] = "/tmp/kelvaro-tick-bench-XXXXXX";
        return mkdtemp(name) ? name : throw std::runtime_error("no temporary folder");
    }
    std::string folder;
    std::string path;
    PosixFileSystem files;
    std::unique_ptr<Rig> rig;
};

void TickOnDisk(benchmark::State& state) {
    static DiskRig disk;
    runTicks(state, *disk.rig);
}
BENCHMARK(TickOnDisk);

// The same tick followed by what the main window asks for the tray tooltip after each tick:
// the shown task's action word, read from the file.
void TickAndTrayWordOnDisk(benchmark::State& state) {
    static DiskRig disk;
    for (auto _ : state) {
        disk.rig->clock.advanceSeconds(1);
        disk.rig->engine.tick();
        benchmark::DoNotOptimize(disk.rig->engine.shownActionWord());
    }
}
BENCHMARK(TickAndTrayWordOnDisk);

}  // namespace
}  // namespace kelvaro

BENCHMARK_MAIN();
