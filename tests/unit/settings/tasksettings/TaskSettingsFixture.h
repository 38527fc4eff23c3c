#pragma once
// The task dialog's logic over a recording settings file, a fake clock and a fake view.
#include <gtest/gtest.h>

#include <string>

#include "core/settings/TaskSettings.h"
#include "core/time/TimeText.h"
#include "fakes/FakeClock.h"
#include "unit/settings/tasksettings/FakeTaskSettingsView.h"
#include "unit/settings/tasksettings/RecordingFiles.h"

namespace kelvaro {

inline const std::string kPath = "/cfg/ShutDown.Dat";
inline const std::string kDefaultPreview = "系统将在5分钟后关机，请保存好您的工作数据。";

class TaskSettingsTest : public ::testing::Test {
protected:
    TaskSettingsTest() { clock.set(2026, 12, 13, 9, 30, 0, 250); }

    // The file as it is before the dialog opens; the log starts empty.
    void store(const std::string& ini) {
        files.setFile(kPath, ini);
        files.log.clear();
    }
    void open(int task = 1) {
        settings.openForTask(task);
        settings.windowShown();
    }
    std::string value(const std::string& key, const std::string& section = "Task1") {
        return config.readString(section, key, "<absent>");
    }
    static DateTime at(const char* time) { return *parseTime(time); }

    RecordingFileSystem files;
    ConfigFile config{files, kPath};
    FakeClock clock;
    ProgramState state;
    RecordingEngine tasks{files.log};
    FakeTaskSettingsView view;
    RecordingMessageView messages;
    TaskSettings settings{config, clock, state, tasks, view, messages};
};

}  // namespace kelvaro
