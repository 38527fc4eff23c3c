// The advanced settings dialog's logic: what it shows, checks, writes and registers.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/config/Scramble.h"
#include "core/settings/AdvancedSettings.h"
#include "fakes/MemoryFileSystem.h"

namespace kelvaro {
namespace {

// Its folder /opt/k is the one the read-only test makes unwritable.
constexpr const char* kConfigPath = "/opt/k/ShutDown.Dat";

// Holds every control's state in plain fields; hint starts as "stale" so a test can see the dialog
// clear it.
struct FakeView : AdvancedSettingsView {
    std::string path;
    bool ownSound = false;
    bool trayHidden = false;
    int hotKey = 0;
    bool ownHotKey = false;
    int hotKeyFocus = 0;
    std::string hint = "stale";
    bool closed = false;
    std::optional<std::string> chosenFile;
    std::string chooserFolder;
    std::string soundPath() const override { return path; }
    void setSoundPath(const std::string& p) override { path = p; }
    bool ownSoundSelected() const override { return ownSound; }
    void selectSound(bool own) override { ownSound = own; }
    bool trayIconHidden() const override { return trayHidden; }
    void setTrayIconHidden(bool hidden) override { trayHidden = hidden; }
    int hotKeyValue() const override { return hotKey; }
    void setHotKeyValue(int value) override { hotKey = value; }
    bool ownHotKeySelected() const override { return ownHotKey; }
    void selectHotKey(bool own) override { ownHotKey = own; }
    void focusHotKeyEdit() override { ++hotKeyFocus; }
    void setHotKeyHint(const std::string& text) override { hint = text; }
    // Records the folder the chooser opened in and returns chosenFile, where nullopt stands for a
    // cancelled chooser.
    std::optional<std::string> chooseSoundFile(const std::string& folder) override {
        chooserFolder = folder;
        return chosenFile;
    }
    void closeDialog() override { closed = true; }
    bool answer = true;                // the user's "是" or "否"
    std::vector<std::string> asked;    // caption: text
    std::function<void()> onQuestion;  // looks around while the question is up
    // Records the question, lets onQuestion inspect the settings while it is up, then gives the
    // preset answer.
    bool askQuestion(const std::string& caption, const std::string& text) override {
        asked.push_back(caption + ": " + text);
        if (onQuestion) onQuestion();
        return answer;
    }
};

// Records each register and unregister call as one string and answers every registration with the
// preset result.
struct FakeHotKeys : HotKeys {
    std::vector<std::string> calls;
    HotKeyResult result = HotKeyResult::Registered;
    HotKeyResult registerHotKey(int id, int modifiers, int virtualKey) override {
        calls.push_back("register " + std::to_string(id) + " " + std::to_string(modifiers) + " " +
                        std::to_string(virtualKey));
        return result;
    }
    void unregisterHotKey(int id) override { calls.push_back("unregister " + std::to_string(id)); }
    void setHandler(std::function<void(int)>) override {}
};

// Windows: every registered combination reaches its owner.
struct NothingKeptHotKeys : FakeHotKeys {
    // Answering false for every combination means no Ctrl+Alt+F notice; FakeHotKeys keeps the
    // inherited answer, under which Ctrl+Alt+F5 draws the reserved-key notice in
    // ConfirmWritesAndRegistersPerChoice.
    bool keptByDisplay(int, int) const override { return false; }
};

struct FakeMessages : MessageView {
    std::vector<std::string> texts;
    MessageLook lastLook;
    std::function<void()> onShow;
    void showMessageBox(const MessageLook& look, const std::string& text) override {
        if (onShow) onShow();
        lastLook = look;
        texts.push_back(text);
    }
};

class AdvancedSettingsTest : public ::testing::Test {
protected:
    // 9527 is the id that every expected register and unregister call carries.
    AdvancedSettingsTest() { state.hotKeyId = 9527; }
    std::string configText() { return files.content(kConfigPath).value_or(""); }
    // Replaces the whole file with one System section, so each case starts from exactly these
    // keys.
    void seed(const std::string& system) { files.setFile(kConfigPath, "[System]\n" + system); }
    // -1 stands for a key that was never written.
    int readInt(const char* key) { return config.readInteger("System", key, -1); }

    MemoryFileSystem files;
    ConfigFile config{files, kConfigPath};
    FakeView view;
    FakeHotKeys hotKeys;
    FakeMessages messages;
    ProgramState state;
    // Declared last, so every member it refers to is constructed before it.
    AdvancedSettings dialog{config, files, hotKeys, state, view, messages};
};

TEST_F(AdvancedSettingsTest, ShowLoadsEveryControlTheStoredChoiceWinning) {
    struct Case {
        std::string system;
        bool ownSound;
        bool trayHidden;
        int hotKey;
        bool ownHotKey;
    };
    const std::string path = "SoundPath=" + ScrambleText("/home/u/声音 1.wav") + "\n";
    // Absent keys load the defaults. SoundOption 0 or 2 and HotKey 0 or 3 all select the own
    // choice, HotKey=1 keeps the default, and only Trayicon=0 hides the icon, while 5 leaves it
    // shown. A path alone does not select the own sound. HotKeyValue 70000 loads as 70000 &
    // 0xFFFF, which is 4464.
    const Case cases[] = {
        {"", false, false, 0, false},
        {path, false, false, 0, false},  // the new path selects the own sound, then
        {path + "SoundOption=2\n", true, false, 0, false},  // the stored choice wins
        {"SoundOption=0\nTrayicon=0\nHotKey=0\nHotKeyValue=49217\n", true, true, 49217, true},
        {"SoundOption=2\nTrayicon=5\nHotKey=3\nHotKeyValue=49268\n", true, false, 49268, true},
        {"HotKey=1\nHotKeyValue=70000\n", false, false, 70000 & 0xFFFF, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.system);
        seed(c.system);
        // The view is reset for each case, so what it shows comes only from the seeded file.
        view = FakeView{};
        dialog.windowShown();
        EXPECT_EQ(view.ownSound, c.ownSound);
        EXPECT_EQ(view.trayHidden, c.trayHidden);
        EXPECT_EQ(view.hotKey, c.hotKey);
        EXPECT_EQ(view.ownHotKey, c.ownHotKey);
    }
    // The last case stores no path, so the box is left empty; the path appears unscrambled once it
    // is seeded.
    EXPECT_EQ(view.path, "");
    seed(path);
    dialog.windowShown();
    EXPECT_EQ(view.path, "/home/u/声音 1.wav");
}

TEST_F(AdvancedSettingsTest, OwnSoundIsCheckedInOrderAndAFailureWritesNothing) {
    struct Case {
        std::string path;
        const char* message;  // nullptr: accepted
    };
    files.setFile("/s/tone.mp3", "");
    files.setFile("/s/LOUD.WAV", "");
    files.setFile("/s.d/noext", "");
    // The checks run in this order: nothing chosen, then file missing (a path of spaces counts as
    // missing, not as empty), then a wav-only check that ignores case, so LOUD.WAV passes while an
    // mp3, or a file without an extension in a dotted folder, fails. Any failure shows one warning
    // box, writes no file, registers nothing and keeps the dialog open.
    const Case cases[] = {
        {"", "您还未选择自定义声音文件！"},
        {"   ", "您选择的声音文件不存在！请您选择一个Wav音频文件！"},
        {"/s/gone.mp3", "您选择的声音文件不存在！请您选择一个Wav音频文件！"},
        {"/s/tone.mp3", "只能选择Wav格式文件！"},
        {"/s.d/noext", "只能选择Wav格式文件！"},
        {"/s/LOUD.WAV", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Removing the file first makes any write show up as a file that exists again.
        files.removeFile(kConfigPath);
        messages.texts.clear();
        hotKeys.calls.clear();
        view.closed = false;
        view.ownSound = true;
        view.path = c.path;
        dialog.confirm();
        if (c.message) {
            EXPECT_EQ(messages.texts, std::vector<std::string>{c.message});
            EXPECT_EQ(messages.lastLook.caption, "发生了一个错误");
            EXPECT_EQ(messages.lastLook.icon, MessageIcon::Warning);
            EXPECT_FALSE(files.content(kConfigPath));
            EXPECT_TRUE(hotKeys.calls.empty());
            EXPECT_FALSE(view.closed);
        } else {
            EXPECT_TRUE(messages.texts.empty());
            EXPECT_EQ(readInt("SoundOption"), 2);
            // An accepted path is stored scrambled, with SoundOption 2.
            EXPECT_EQ(UnscrambleText(config.readString("System", "SoundPath", "")), c.path);
            EXPECT_TRUE(view.closed);
        }
    }
}

TEST_F(AdvancedSettingsTest, ConfirmWritesAndRegistersPerChoice) {
    struct Case {
        const char* name;
        bool trayHidden;
        bool ownHotKey;
        int value;
        HotKeyResult result;
        const char* registration;
        int hotKeyValueAfter;  // 7 is the seeded value, kept with the default key
        const char* notice;    // our own message when the key will not work
    };
    // The default key always registers as modifiers 1, key 112 and leaves the seeded HotKeyValue
    // of 7; an own key stores the box's value. The low byte of each value is the key registered:
    // 49217 is 0xC041, registered with key 65. A registration the system will not honour still
    // writes and closes, and one notice under the hot-key caption says why.
    const Case cases[] = {
        {"default", false, false, 49217, HotKeyResult::Registered, "register 9527 1 112", 7,
         nullptr},
        {"Ctrl+Alt+A", true, true, 49217, HotKeyResult::Registered, "register 9527 3 65", 49217,
         nullptr},
        {"Shift+Ctrl+Alt+F5", false, true, 57460, HotKeyResult::Registered, "register 9527 7 116",
         57460, nullptr},
        {"Ctrl+Alt+F5", false, true, 49268, HotKeyResult::Registered, "register 9527 3 116", 49268,
         "Ctrl+Alt+F1 至 Ctrl+Alt+F12 由系统保留"},
        {"held elsewhere", false, true, 49217, HotKeyResult::Taken, "register 9527 3 65", 49217,
         "已被其他程序占用"},
        {"default held elsewhere", false, false, 0, HotKeyResult::Taken, "register 9527 1 112", 7,
         "已被其他程序占用"},
        {"empty box", false, true, 0, HotKeyResult::NoSuchKey, "register 9527 0 0", 0,
         "无法用作热键"},
        {"Wayland without the portal", false, false, 0, HotKeyResult::FocusOnly,
         "register 9527 1 112", 7, "只在本程序的窗口有键盘焦点时有效"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        seed("HotKeyValue=7\nSoundPath=kept\n");
        messages.texts.clear();
        hotKeys.calls.clear();
        hotKeys.result = c.result;
        view = FakeView{};
        view.path = "/missing.wav";  // not examined with the default sound
        view.trayHidden = c.trayHidden;
        view.ownHotKey = c.ownHotKey;
        view.hotKey = c.value;
        dialog.confirm();
        // The old key is unregistered before the new one is registered, every time.
        EXPECT_EQ(hotKeys.calls, (std::vector<std::string>{"unregister 9527", c.registration}));
        // The view was reset with the own sound unselected, so SoundOption is 1 and the stored
        // path is kept.
        EXPECT_EQ(readInt("SoundOption"), 1);
        EXPECT_EQ(config.readString("System", "SoundPath", ""), "kept");
        EXPECT_EQ(readInt("Trayicon"), c.trayHidden ? 0 : 1);
        EXPECT_EQ(readInt("HotKey"), c.ownHotKey ? 2 : 1);
        EXPECT_EQ(readInt("HotKeyValue"), c.hotKeyValueAfter);
        if (c.notice) {
            ASSERT_EQ(messages.texts.size(), 1u);
            EXPECT_NE(messages.texts[0].find(c.notice), std::string::npos) << messages.texts[0];
            EXPECT_EQ(messages.lastLook.caption, "热键无法使用");
        } else {
            EXPECT_TRUE(messages.texts.empty());
        }
        EXPECT_TRUE(view.closed);
    }
}

// A key without Ctrl or Alt takes a key away from every other program: the user is asked
// before anything is written or registered, and may keep it or go back to the dialog.
TEST_F(AdvancedSettingsTest, AKeyWithoutCtrlOrAltIsAskedAboutBeforeAnythingIsWritten) {
    struct Case {
        const char* name;
        bool ownHotKey;
        int value;
        bool answer;
        bool asked;
        const char* registration;  // nullptr: nothing written, the dialog stays
    };
    // Shift alone or no modifier brings the question; Ctrl or Alt in the key skips it, and the
    // default key is never asked about, whatever the box holds. Answering no leaves the file and
    // the hot keys untouched, keeps the dialog open and puts the focus back in the box once.
    const Case cases[] = {
        {"Shift+1 kept", true, 8241, true, true, "register 9527 4 49"},
        {"bare A kept", true, 65, true, true, "register 9527 0 65"},
        {"Shift+F12 kept", true, 8315, true, true, "register 9527 4 123"},
        {"Shift+1 taken back", true, 8241, false, true, nullptr},
        {"F9 taken back", true, 120, false, true, nullptr},
        {"Ctrl+Shift+1", true, 24625, false, false, "register 9527 6 49"},
        {"Alt+1", true, 32817, false, false, "register 9527 1 49"},
        {"the default key, a bare A in the box", false, 65, false, false, "register 9527 1 112"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        seed("HotKey=1\n");
        const std::string before = configText();
        messages.texts.clear();
        hotKeys.calls.clear();
        view = FakeView{};
        view.ownHotKey = c.ownHotKey;
        view.hotKey = c.value;
        view.trayHidden = true;
        view.answer = c.answer;
        bool untouchedWhenAsked = false;
        // Taken while the question is up, this shows that nothing was written or registered before
        // the user answered.
        view.onQuestion = [&] { untouchedWhenAsked = configText() == before && hotKeys.calls.empty(); };
        dialog.confirm();
        ASSERT_EQ(view.asked.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            // rfind from position 0 checks that the question starts with the caption.
            EXPECT_EQ(view.asked[0].rfind("热键提醒: ", 0), 0u) << view.asked[0];
            EXPECT_NE(view.asked[0].find("其他程序都收不到它"), std::string::npos);
            EXPECT_TRUE(untouchedWhenAsked);
        }
        EXPECT_TRUE(messages.texts.empty()) << "nothing more to tell once asked";
        if (c.registration) {
            EXPECT_EQ(hotKeys.calls, (std::vector<std::string>{"unregister 9527", c.registration}));
            EXPECT_EQ(readInt("Trayicon"), 0);
            EXPECT_TRUE(view.closed);
        } else {
            EXPECT_EQ(configText(), before);
            EXPECT_TRUE(hotKeys.calls.empty());
            EXPECT_FALSE(view.closed);
            EXPECT_EQ(view.hotKeyFocus, 1) << "back in the box, to choose another";
        }
    }
}

// The line under the box is the stored key's own when the dialog opens again.
TEST_F(AdvancedSettingsTest, ReopeningShowsTheHintOfTheKeptKey) {
    const struct {
        const char* system;
        // Only an own key without Ctrl or Alt brings the hint back: 8241 and 65 do, the default
        // key does not even with 65 stored, and 49217, Ctrl+Alt+A, holds both modifiers.
        bool hint;
    } cases[] = {{"HotKey=2\nHotKeyValue=8241\n", true},
                 {"HotKey=2\nHotKeyValue=65\n", true},
                 {"HotKey=1\nHotKeyValue=65\n", false},  // the default key is used
                 {"HotKey=2\nHotKeyValue=49217\n", false},
                 {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.system);
        seed(c.system);
        view = FakeView{};
        dialog.windowShown();
        EXPECT_EQ(view.hint, c.hint ? "不含 Ctrl 或 Alt：其他程序将收不到这个按键。" : "");
    }
}

TEST_F(AdvancedSettingsTest, CancelWritesNothingAndLeavesTheHotKey) {
    // A cancel closes the dialog with the file unchanged and no hot-key calls, whatever the
    // controls hold.
    seed("HotKey=1\n");
    const std::string before = configText();
    view.ownSound = true;
    view.ownHotKey = true;
    view.hotKey = 49217;
    view.trayHidden = true;
    dialog.cancel();
    EXPECT_TRUE(view.closed);
    EXPECT_EQ(configText(), before);
    EXPECT_TRUE(hotKeys.calls.empty());
}

TEST_F(AdvancedSettingsTest, SmallHandlersSelectTheOwnChoices) {
    // Editing either box selects its own choice, and clicking the own hot-key choice focuses the
    // key box once.
    dialog.SoundEditChange();
    EXPECT_TRUE(view.ownSound);
    view.ownSound = false;
    dialog.soundEditClicked();
    EXPECT_TRUE(view.ownSound);
    dialog.HotKeyEditChange();
    EXPECT_TRUE(view.ownHotKey);
    dialog.ownHotKeyClicked();
    EXPECT_EQ(view.hotKeyFocus, 1);
}

TEST_F(AdvancedSettingsTest, TheLineUnderTheBoxSaysWhatAPressedKeyCostsOrWhyItWasRefused) {
    struct Case {
        const char* name;
        int value;
        const char* hint;  // a part of it; nullptr: empty
    };
    // Each change of the box sets the hint for keys without Ctrl or Alt; Ctrl+Shift+/ and Alt+F1
    // leave it empty.
    const Case cases[] = {
        {"Shift+1", 8241, "其他程序将收不到"},
        {"F9", 120, "其他程序将收不到"},
        {"Ctrl+Shift+/", 24767, nullptr},
        {"Alt+F1", 32880, nullptr},
        {"Ctrl+Alt+A", 49217, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view = FakeView{};
        view.hotKey = c.value;
        dialog.HotKeyEditChange();
        EXPECT_TRUE(view.ownHotKey);
        if (c.hint) {
            EXPECT_NE(view.hint.find(c.hint), std::string::npos) << view.hint;
        } else {
            EXPECT_EQ(view.hint, "");
        }
    }
    // A refused key explains the Win key instead, and showing the dialog again clears that hint.
    dialog.HotKeyEditRefused();
    EXPECT_NE(view.hint.find("不能使用 Win (Super) 键"), std::string::npos) << view.hint;
    dialog.windowShown();
    EXPECT_EQ(view.hint, "");
}

TEST_F(AdvancedSettingsTest, ASettingsFileThatCannotBeWrittenIsReportedAndTheDialogStays) {
    // When the folder cannot be written, the box names the settings path, the dialog stays open
    // and nothing is registered, so registration waits until the write succeeds.
    files.readOnlyFolders.insert("/opt/k");
    view.ownHotKey = true;
    view.hotKey = 49217;
    dialog.confirm();
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_NE(messages.texts[0].find(kConfigPath), std::string::npos) << messages.texts[0];
    EXPECT_EQ(messages.lastLook.caption, "发生了一个错误");
    EXPECT_FALSE(view.closed);
    EXPECT_TRUE(hotKeys.calls.empty());
}

TEST_F(AdvancedSettingsTest, CtrlAltFKeysAreWarnedOfOnlyWhereTheDisplayKeepsThem) {
    NothingKeptHotKeys windowsKeys;
    // A dialog built on NothingKeptHotKeys registers Ctrl+Alt+F5 with no notice.
    AdvancedSettings windowsDialog{config, files, windowsKeys, state, view, messages};
    view.ownHotKey = true;
    view.hotKey = 49268;  // Ctrl+Alt+F5
    windowsDialog.confirm();
    EXPECT_EQ(windowsKeys.calls, (std::vector<std::string>{"unregister 9527", "register 9527 3 116"}));
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_TRUE(view.closed);
}

TEST(SoundPathText, ExtensionAndFolderOnBothSystems) {
    struct Case {
        const char* path;
        const char* extension;
        const char* folder;
    };
    // Folders keep their trailing separator, and a bare name has an empty folder; extensions come
    // back lower-case with their dot, and are empty when only the folder has a dot. A backslash
    // separates only in drive-letter or UNC paths, where slashes count too; in a path starting
    // with / it is part of the name.
    const Case cases[] = {
        {"/home/u/bell.WAV", ".wav", "/home/u/"},
        {"/home/u.d/noext", "", "/home/u.d/"},
        {"/home/u/a\\b.wav", ".wav", "/home/u/"},  // a backslash is a name's letter on Linux
        {"C:\\Users\\u\\叮 咚.Wav", ".wav", "C:\\Users\\u\\"},
        {"D:\\声音.d\\noext", "", "D:\\声音.d\\"},
        {"c:/mixed\\x.wav", ".wav", "c:/mixed\\"},
        {"\\\\server\\share\\t.wav", ".wav", "\\\\server\\share\\"},
        {"bell.wav", ".wav", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(lowerCaseExtension(c.path), c.extension);
        EXPECT_EQ(folderOfPath(c.path), c.folder);
    }
}

TEST_F(AdvancedSettingsTest, BrowseStartsInThePathsFolderAndACancelChangesNothing) {
    // The chooser opens in the folder of the current path; a cancel leaves the path and the sound
    // choice as they were, and a chosen file both fills the box and selects the own sound.
    view.path = "/home/u/sounds/old.wav";
    dialog.chooseSoundFile();
    EXPECT_EQ(view.chooserFolder, "/home/u/sounds/");
    EXPECT_EQ(view.path, "/home/u/sounds/old.wav");
    EXPECT_FALSE(view.ownSound);
    view.chosenFile = "/home/u/new.wav";
    dialog.chooseSoundFile();
    EXPECT_EQ(view.path, "/home/u/new.wav");
    EXPECT_TRUE(view.ownSound);
}

}  // namespace
}  // namespace kelvaro
