#pragma once
// Recording fakes of the operating system's services, for the core and for the composition.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/FileWatch.h"
#include "platform/HotKeys.h"
#include "platform/Log.h"
#include "platform/PowerControl.h"
#include "platform/ProgramLauncher.h"
#include "platform/SelfRestarter.h"
#include "platform/SoundPlayer.h"
#include "platform/TimeEvents.h"
#include "platform/WorkArea.h"

namespace kelvaro {

class FakePowerControl : public PowerControl {
public:
    // Returned as is by osFamily, and empty unless the test sets it.
    std::string family;
    int privilegeEnabled = 0;
    std::vector<ExitRequest> requests;
    std::vector<Outcome> pending;  // answered by the test, as the system would later

    // requests and pending grow together, so pending[i] answers requests[i].
    void requestExit(const ExitRequest& request, Outcome done) override {
        requests.push_back(request);
        pending.push_back(std::move(done));
    }
    std::string osFamily() const override { return family; }
    void enableShutdownPrivilege() override { ++privilegeEnabled; }
};

class FakeLauncher : public ProgramLauncher {
public:
    std::vector<std::string> started;
    // Records every path in call order and always reports success.
    bool startProgram(const std::string& path) override {
        started.push_back(path);
        return true;
    }
};

class FakeSoundPlayer : public SoundPlayer {
public:
    std::vector<std::string> played;  // "beep" for the beep
    void playFile(const std::string& path) override { played.push_back(path); }
    void beep() override { played.push_back("beep"); }
};

class FakeHotKeys : public HotKeys {
public:
    // The test sets this answer for every call that follows.
    HotKeyResult answer = HotKeyResult::Registered;
    std::map<int, std::pair<int, int>> registered;  // id -> (modifiers, virtual key)

    HotKeyResult registerHotKey(int id, int modifiers, int virtualKey) override {
        // Only a Registered answer stores the key, so registered holds just the keys the system
        // would have accepted.
        if (answer == HotKeyResult::Registered) registered[id] = {modifiers, virtualKey};
        return answer;
    }
    void unregisterHotKey(int id) override { registered.erase(id); }
    // The handler is thrown away, so this fake cannot deliver a key press.
    void setHandler(std::function<void(int)>) override {}
};

class FakeWorkArea : public WorkArea {
public:
    ScreenRect area{0, 0, 1024, 768};
    ScreenRect workArea() const override { return area; }
};

class FakeSelfRestarter : public SelfRestarter {
public:
    std::vector<std::string> restarted;
    std::vector<std::vector<std::string>> restartedWith;
    // The program and its arguments go into two parallel lists, one entry per call, and the call
    // always succeeds.
    bool restartAfterExit(const std::string& program,
                          const std::vector<std::string>& arguments) override {
        restarted.push_back(program);
        restartedWith.push_back(arguments);
        return true;
    }
};

class FakeLog : public Log {
public:
    std::vector<std::string> warnings;
    void warning(const std::string& text) override { warnings.push_back(text); }
};

// The watch a test fires by hand, as the system would after a change.
class FakeFileWatch : public FileWatch {
public:
    std::string path;
    std::function<void()> changed;
    bool refuses = false;  // as when the system's watches are used up
    // A refusal keeps any earlier path and callback. An accepted watch replaces them.
    bool watch(const std::string& watched, std::function<void()> onChange) override {
        if (refuses) return false;
        path = watched;
        changed = std::move(onChange);
        return true;
    }
    // Does nothing until a watch has been accepted.
    void fire() {
        if (changed) changed();
    }
};

class FakeTimeEvents : public TimeEvents {
public:
    std::function<void(TimeEvent)> handler;
    // The handler replaces any earlier one, and fire() before any handler is set does nothing.
    void setHandler(std::function<void(TimeEvent)> onEvent) override { handler = std::move(onEvent); }
    void fire(TimeEvent event) {
        if (handler) handler(event);
    }
};

}  // namespace kelvaro
