#pragma once
// A task engine over an in-memory settings file, a fake clock and recording windows.
#include <gtest/gtest.h>

#include <string>

#include "core/config/ConfigFile.h"
#include "core/engine/TaskEngine.h"
#include "core/time/TimeText.h"
#include "fakes/FakeClock.h"
#include "fakes/MemoryFileSystem.h"
#include "fakes/RecordingMainView.h"
#include "fakes/RecordingTaskActions.h"

namespace kelvaro {

class EngineFixture : public ::testing::Test {
protected:
    static inline const std::string kPath = "/app/ShutDown.Dat";

    MemoryFileSystem fs;
    ConfigFile config{fs, kPath};
    FakeClock clock;
    std::vector<std::string> journal;
    RecordingMainView view;
    MessageDialog dialog{view};
    RecordingTaskActions actions{clock, &journal};
    TaskEngine engine{config, clock, clock, view, dialog, actions, actions};

    EngineFixture() {
        view.journal = &journal;
        writeFile("");
    }

    // The settings file as a hand-edited INI text.
    void writeFile(const std::string& sections) {
        fs.setFile(kPath, "[System]\r\nDataFileCreate=Success!\r\n" + sections);
    }
    int runState(const std::string& task) { return config.readInteger(task, "RunState", -1); }

    // One timer tick per second, landing half a second into each.
    void tickSeconds(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            clock.advanceSeconds(1);
            engine.tick();
        }
    }
    // Ticks until the clock reads the given second (its tick included), if not there yet.
    void tickUntil(const std::string& dateTime) {
        const std::int64_t second = toMilliseconds(parseDateTime(dateTime).value()) / 1000;
        while (clock.milliseconds() / 1000 < second) tickSeconds(1);
    }
    std::vector<RecordingTaskActions::Call> calls(const std::string& what) const {
        return actions.callsOf(what);
    }
};

}  // namespace kelvaro
