#pragma once
// Records, write by write, the line of the settings file that each write changed, and
// the task engine's stops in the same log, so that a test sees the order of both.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "core/engine/TaskControl.h"
#include "fakes/MemoryFileSystem.h"

namespace kelvaro {

inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

class RecordingFileSystem : public MemoryFileSystem {
public:
    std::vector<std::string> log;

    void writeFileAtomic(const std::string& path, const std::string& text) override {
        const auto before = linesOf(content(path).value_or(""));
        MemoryFileSystem::writeFileAtomic(path, text);
        std::string changed = "(same)";
        for (const auto& line : linesOf(text)) {
            if (std::find(before.begin(), before.end(), line) == before.end()) changed = line;
        }
        log.push_back(changed);
    }
};

class RecordingEngine : public TaskControl {
public:
    explicit RecordingEngine(std::vector<std::string>& log) : log_(log) {}
    bool running[3] = {false, false, false};

    bool isRunning(TaskId task) const override {
        return running[taskNumber(task)];
    }
    void pressStopButton(TaskId task) override {
        running[taskNumber(task)] = false;
        log_.push_back("stop " + taskSection(task));
    }
    void pauseTask(TaskId task) override { log_.push_back("pause " + taskSection(task)); }
    void selectTaskSwitch(int task) override { log_.push_back("switch " + std::to_string(task)); }

private:
    std::vector<std::string>& log_;
};

}  // namespace kelvaro
