#pragma once
// Recording fakes of the platform and window services the actions use.
#include <string>
#include <vector>

#include "core/actions/SoundCue.h"
#include "core/actions/TaskNotice.h"
#include "core/shared/ProgramState.h"
#include "core/config/ConfigFile.h"
#include "core/shared/MessageDialog.h"
#include "fakes/MemoryFileSystem.h"
#include "fakes/PlatformFakes.h"

namespace kelvaro {

class FakeMessageView : public MessageView {
public:
    std::vector<std::string> shown;
    MessageLook lastLook;
    void showMessageBox(const MessageLook& look, const std::string& text) override {
        lastLook = look;
        shown.push_back(text);
    }
};

struct ShownPopup {
    std::string message, task, title;
    friend bool operator==(const ShownPopup&, const ShownPopup&) = default;
};

class FakePopupHost : public NoticeHost {
public:
    std::vector<ShownPopup> shown;
    void ShowPopup(const std::string& message, TaskId task, const std::string& title) override {
        shown.push_back({message, taskSection(task), title});
    }
};

inline constexpr const char* kConfigPath = "/app/ShutDown.Dat";
inline constexpr const char* kExecutable = "/app/kelvaro";

// A settings file with the given INI text.
struct ConfigFixture {
    MemoryFileSystem files;
    ConfigFile config{files, kConfigPath};
    explicit ConfigFixture(const std::string& ini = "[System]\r\n") {
        files.setFile(kConfigPath, ini);
    }
};

// Everything a task action goes through but the power control, over fakes. A test
// fixture derives from it and adds its own power control and PowerActions after it.
struct ActionServiceFakes {
    ConfigFixture fixture;
    ProgramState state;
    FakeLauncher launcher;
    FakeMessageView messageView;
    MessageDialog messages{messageView};
    FakePopupHost popups;
    FakeSoundPlayer player;
    SoundCue sound{fixture.config, fixture.files, player, kExecutable};
    TaskNotice notice{fixture.config, popups, sound};
};

}  // namespace kelvaro
