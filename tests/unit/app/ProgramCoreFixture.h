/*
 * Builds a complete ProgramCore for tests. The constructor places the settings file in an
 * in-memory file system and fixes the clock; start hands the core a Platform of fakes and a
 * FrontEnd of the public windows below. The file system and clock are moved into the core but kept
 * by reference, so tests can keep reading files and moving time. The other platform fakes are
 * reachable only through the core. Notice popups pass through a relay the core owns into the
 * shared FakeNotices.
 */
#pragma once
// The whole core as a system's composition builds it, over fakes of every platform service
// and of the front end's windows; the settings file lives in memory.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AppFakes.h"
#include "core/app/ProgramCore.h"
#include "fakes/FakeClock.h"
#include "fakes/MemoryFileSystem.h"
#include "fakes/PlatformFakes.h"
#include "fakes/RecordingMainView.h"

namespace kelvaro {

class FakeAutostart : public AutostartEntries {
public:
    std::map<std::string, RunCommand> entries;
    // Every write and delete succeeds; entries keeps the last command written per name.
    bool WriteRunValue(const std::string& name, const RunCommand& command) override {
        entries[name] = command;
        return true;
    }
    bool DeleteRunValue(const std::string& name) override {
        entries.erase(name);
        return true;
    }
    bool RunValueExists(const std::string& name) const override { return entries.contains(name); }
};

class FakePlacementStore : public PlacementStore {
public:
    std::map<std::string, StoredValues> keys;
    // operator[] creates an empty entry for an unknown path, so openKey never returns nullopt.
    std::optional<StoredValues> openKey(const std::string& keyPath) override { return keys[keyPath]; }
    bool writeValues(const std::string& keyPath, const StoredValues& values) override {
        // Merges into the values already stored under the path, keeping names that are not
        // written.
        for (const auto& [name, value] : values) keys[keyPath][name] = value;
        return true;
    }
};

class FakePlacementWindow : public PlacementWindow {
public:
    // A 611 by 338 window at the origin of a 1024 by 768 work area, in state 0.
    int x = 0, y = 0, w = 611, h = 338, state = 0;
    ScreenRect area{0, 0, 1024, 768};
    std::string name() const override { return kMainWindowPlacementName; }
    std::string caption() const override { return "Kelvaro Ver 2.0"; }
    int left() const override { return x; }
    int top() const override { return y; }
    int width() const override { return w; }
    int height() const override { return h; }
    int windowState() const override { return state; }
    void setLeft(int left) override { x = left; }
    void setTop(int top) override { y = top; }
    void setWidth(int width) override { w = width; }
    void setHeight(int height) override { h = height; }
    void setWindowState(int value) override { state = value; }
    ScreenRect workArea() const override { return area; }
};

class FakeAutoRunView : public AutoRunView {
public:
    bool checked = false;
    bool autoStartChecked() const override { return checked; }
    void setAutoStartChecked(bool value) override { checked = value; }
    void setSleepTimerEnabled(bool) override {}
    // Always reports itself showing and always answers no to the autorun question.
    bool isShowing() const override { return true; }
    void clearFocus() override {}
    bool askAutoRunQuestion() override { return false; }
};

class FakeSecondaryWindows : public SecondaryWindows {
public:
    std::vector<std::string> opened;
    // Records the task's section name, or "advanced" or "about" for the other windows.
    void openTaskSettings(TaskId task) override { opened.push_back(std::string(taskSection(task))); }
    void openAdvancedSettings() override { opened.push_back("advanced"); }
    void openAbout() override { opened.push_back("about"); }
};

class FakeNotices : public NoticeHost {
public:
    std::vector<std::string> titles;
    void ShowPopup(const std::string&, TaskId, const std::string& title) override {
        titles.push_back(title);
    }
};

// The same path MainWindowLogicTest uses for its settings file.
inline constexpr const char* kCoreConfigPath = "/app/ShutDown.Dat";

// Built by start(): the settings file is written first, as it would be on the disk.
class ProgramCoreFixture {
public:
    explicit ProgramCoreFixture(std::string ini) {
        files_.setFile(kCoreConfigPath, std::move(ini));
        // A fixed starting time, so runs do not depend on the real clock.
        clock_.set(2026, 12, 13, 9, 30, 0, 500);
    }

    ProgramCore& start(ProgramOptions options = {}) {
        // The executable path is replaced whatever the options say.
        options.executablePath = "/app/kelvaro";
        // view fills two of the front end's roles. The notice factory gives each call a new relay
        // to the same FakeNotices.
        FrontEnd frontEnd{view,
                          shell,
                          view,
                          placement,
                          autoRun,
                          windows,
                          [this](NoticeContext) { return std::make_unique<NoticeRelay>(notices); }};
        // The settings path is fixed; the file system passed to the locator is not consulted.
        core_ = std::make_unique<ProgramCore>(
            platform(), [](FileSystem&) { return std::string(kCoreConfigPath); },
            std::move(options), std::move(frontEnd));
        core_->start();
        return *core_;
    }
    ProgramCore& core() { return *core_; }
    FakeClock& clock() { return clock_; }
    MemoryFileSystem& files() { return files_; }

    RecordingMainView view;
    FakeShell shell;
    FakePlacementWindow placement;
    FakeAutoRunView autoRun;
    FakeSecondaryWindows windows;
    FakeNotices notices;

private:
    // The core owns its notice host; the test keeps what it was asked to show.
    class NoticeRelay : public NoticeHost {
    public:
        explicit NoticeRelay(FakeNotices& target) : target_(target) {}
        void ShowPopup(const std::string& message, TaskId task, const std::string& title) override {
            target_.ShowPopup(message, task, title);
        }

    private:
        FakeNotices& target_;
    };

    Platform platform() {
        Platform platform;
        // Moves the owned file system and clock out, so a second start would hand the core empty
        // pointers. From here files_ and clock_ refer into objects the core owns and stay valid
        // only while core_ lives.
        platform.files = std::move(ownedFiles_);
        platform.clock = std::move(ownedClock_);
        // Built over the same fake clock by reference, so moving clock_ also moves the awake
        // clock.
        platform.awakeClock = std::make_unique<AwakeRelay>(clock_);
        platform.timeEvents = std::make_unique<FakeTimeEvents>();
        platform.settingsWatch = std::make_unique<FakeFileWatch>();
        platform.hotKeys = std::make_unique<FakeHotKeys>();
        platform.placement = std::make_unique<FakePlacementStore>();
        platform.autostart = std::make_unique<FakeAutostart>();
        platform.power = std::make_unique<FakePowerControl>();
        platform.launcher = std::make_unique<FakeLauncher>();
        platform.sound = std::make_unique<FakeSoundPlayer>();
        platform.workArea = std::make_unique<FakeWorkArea>();
        platform.restarter = std::make_unique<FakeSelfRestarter>();
        platform.log = std::make_unique<FakeLog>();
        return platform;
    }

    // Handed to the core at start; the test keeps reaching them.
    std::unique_ptr<MemoryFileSystem> ownedFiles_ = std::make_unique<MemoryFileSystem>();
    // ownedFiles_ and ownedClock_ are declared before files_ and clock_, which bind to them,
    // because members are initialised in declaration order.
    std::unique_ptr<FakeClock> ownedClock_ = std::make_unique<FakeClock>();
    MemoryFileSystem& files_ = *ownedFiles_;
    FakeClock& clock_ = *ownedClock_;
    std::unique_ptr<ProgramCore> core_;
};

}  // namespace kelvaro
