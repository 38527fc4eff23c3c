// What the once-a-second tick costs in settings reads: about 30 keys per tick.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "core/config/ConfigFile.h"
#include "core/config/Scramble.h"
#include "platform/linux/system/PosixFileSystem.h"

namespace kelvaro {
namespace {

// Never trusts a stamp: every read parses the file again.
class UncachedFileSystem : public PosixFileSystem {
public:
    bool isStampSettled(const FileStamp&) const override { return false; }
};

// Fifteen keys per task, read for Task1 and Task2: the 30 reads of one tick.
const char* const kKeys[] = {
    "TaskMode",         "TaskMode1Time", "TaskMode2Sun",  "TaskMode2SunTime", "TaskMode2Mon",
    "TaskMode2MonTime", "TaskMode3Time", "TaskMode4Date", "TaskMode4Time",    "RunOption",
    "ShutOption",       "MSGOption",     "TimeBeforeTip", "RunState",         "SavRunState"};

std::string makeSettingsFile() {
    // mkdtemp replaces the six X's in place, so it needs the writable buffer that data() gives.
    std::string folder = (std::filesystem::temp_directory_path() / "kelvaro-bench-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) throw std::runtime_error("no temp folder");
    const std::string path = folder + "/ShutDown.Dat";
    PosixFileSystem files;
    ConfigFile config(files, path);
    config.writeString("System", "DataFileCreate", "Success!");
    for (const char* task : {"Task1", "Task2"}) {
        for (const char* key : kKeys) config.writeString(task, key, "1");
        // ScrambleText writes two characters per byte, so each task carries a 600-character line
        // beside its short keys.
        config.writeString(task, "MSGText", ScrambleText(std::string(300, 'm')));
    }
    return path;
}

template <class Files>
void ReadThirtyKeys(benchmark::State& state) {
    const std::string path = makeSettingsFile();
    Files files;
    ConfigFile config(files, path);
    // Only the caching file system waits here. UncachedFileSystem never calls a stamp settled, so
    // this loop would never end for it.
    if constexpr (std::is_same_v<Files, PosixFileSystem>) {
        // Let the file's stamp settle, as it has between two user actions.
        const auto stamp = files.stamp(path);
        while (!files.isStampSettled(*stamp)) {
        }
    }
    for (auto _ : state) {
        int sum = 0;
        for (const char* task : {"Task1", "Task2"}) {
            for (const char* key : kKeys) sum += config.readInteger(task, key, 0);
        }
        // Using the sum keeps the compiler from dropping the reads whose results would otherwise
        // go unused.
        benchmark::DoNotOptimize(sum);
    }
    // makeSettingsFile made a fresh folder per benchmark, so the whole folder is removed, not just
    // the file.
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(ReadThirtyKeys<PosixFileSystem>)->Name("ReadThirtyKeys/cached");
BENCHMARK(ReadThirtyKeys<UncachedFileSystem>)->Name("ReadThirtyKeys/uncached");

void WriteOneKey(benchmark::State& state) {
    const std::string path = makeSettingsFile();
    PosixFileSystem files;
    ConfigFile config(files, path);
    int value = 0;
    // ++value % 2 alternates 1, 0, 1, 0, so each write changes the stored value rather than
    // rewriting the same one.
    for (auto _ : state) config.writeInteger("Task1", "RunState", ++value % 2);
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
// Reported in milliseconds, since each iteration writes the whole file to disk.
BENCHMARK(WriteOneKey)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvaro

BENCHMARK_MAIN();
