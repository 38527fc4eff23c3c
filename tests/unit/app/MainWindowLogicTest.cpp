/*
 * Drives MainWindowLogic over an in-memory settings file, a recording view, the fake shell and
 * fake hot keys. The tests cover hiding and showing, closing, quitting, bringing the window back,
 * hot key registration and the option boxes. The logic reads and writes the System section through
 * config. state.exitRequested decides whether a close request hides the window or ends the
 * program. Quitting stores the placement, saves, releases the hot key and closes, after which
 * state.quitting is set and the view's timer is off.
 */
#include "core/app/MainWindowLogic.h"
#include "core/shared/ShortCut.h"

#include <gtest/gtest.h>

#include "fakes/MemoryFileSystem.h"
#include "fakes/RecordingMainView.h"
#include "unit/app/AppFakes.h"

namespace kelvaro {
namespace {

constexpr const char* kPath = "/app/ShutDown.Dat";

class MainWindowLogicTest : public ::testing::Test {
protected:
    MainWindowLogicTest() { state.hotKeyId = kHotKeyId; }
    void setFile(const std::string& content) { files.setFile(kPath, content); }
    // -99 marks a missing key, so a written 0 or 1 can be told apart from nothing written.
    int readSystem(const char* key) { return config.readInteger("System", key, -99); }

    MemoryFileSystem files;
    ConfigFile config{files, kPath};
    ProgramState state;
    RecordingMainView view;
    FakeShell shell;
    FakeHotKeys hotKeys;
    // Declared last so that every object passed to it is built first.
    MainWindowLogic logic{state, config, view, shell, hotKeys};
};

TEST_F(MainWindowLogicTest, HidingFollowsTrayiconAndShowingUndoesIt) {
    struct Case {
        const char* file;
        bool trayShown;
    };
    // Only Trayicon=0 hides the icon; an empty file, 1 and 7 all leave it shown. Hiding sets
    // exitRequested to 1. Showing clears it and turns off both the icon and minimize-to-tray.
    for (const Case& c :
         {Case{"", true}, Case{"[System]\nTrayicon=1\n", true},
          Case{"[System]\nTrayicon=0\n", false}, Case{"[System]\nTrayicon=7\n", true}}) {
        SCOPED_TRACE(c.file);
        setFile(c.file);
        // A fresh shell per case, so the window and tray state of one case does not carry into the
        // next.
        shell = FakeShell{};
        logic.hideToTray();
        EXPECT_FALSE(shell.windowVisible);
        EXPECT_EQ(shell.trayVisible, c.trayShown);
        EXPECT_EQ(state.exitRequested, 1);

        logic.showWindow();
        EXPECT_TRUE(shell.windowVisible);
        EXPECT_FALSE(shell.trayVisible);
        EXPECT_FALSE(shell.minimizeToTray);
        EXPECT_EQ(state.exitRequested, 0);
    }
}

// The first close request, with the window shown, is refused and hides the window; that sets
// exitRequested, so the second request is allowed.
TEST_F(MainWindowLogicTest, CloseRequestHidesWhileShownAndEndsWhileHidden) {
    EXPECT_FALSE(logic.mayClose());
    EXPECT_FALSE(shell.windowVisible);
    EXPECT_EQ(state.exitRequested, 1);
    EXPECT_TRUE(logic.mayClose());
}

TEST_F(MainWindowLogicTest, QuitSavesTheSwitchReleasesTheKeyAndCloses) {
    for (bool task1 : {true, false}) {
        shell = FakeShell{};
        shell.task1Checked = task1;
        state.exitRequested = 0;
        state.quitting = false;
        // The key is registered first, so quit's release shows as an empty map.
        ASSERT_EQ(logic.RegisterMainHotKey(), HotKeyResult::Registered);
        logic.quit();
        // TaskRadioShow is written as 1 when Task1 is ticked and 2 otherwise.
        EXPECT_EQ(readSystem("TaskRadioShow"), task1 ? 1 : 2);
        EXPECT_TRUE(hotKeys.registered.empty());
        EXPECT_EQ(state.exitRequested, 1);
        EXPECT_EQ(shell.calls, (std::vector<std::string>{"storePlacement", "close"}));
        EXPECT_TRUE(logic.mayClose());
        // From now on nothing fires.
        EXPECT_TRUE(state.quitting);
        EXPECT_FALSE(view.timerEnabled);
    }
}

// A settings file that cannot be written does not keep the program: the user at the window
// is told once, the old file stays whole, and the window closes all the same.
TEST_F(MainWindowLogicTest, AQuitWhoseSaveFailsIsToldOnceAndStillEnds) {
    setFile("[System]\nTaskRadioShow=1\n");
    // The folder is read-only, so writing TaskRadioShow=2 fails. The error mentions the failure
    // and kQuitsUnsavedText and falls between storing the placement and closing. The file keeps
    // TaskRadioShow=1.
    files.readOnlyFolders.insert("/app");
    shell.task1Checked = false;
    ASSERT_EQ(logic.RegisterMainHotKey(), HotKeyResult::Registered);
    logic.quit();
    ASSERT_EQ(shell.errors.size(), 1u);
    EXPECT_NE(shell.errors[0].find("无法保存设置文件"), std::string::npos) << shell.errors[0];
    EXPECT_NE(shell.errors[0].find(kQuitsUnsavedText), std::string::npos);
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"storePlacement", "error", "close"}));
    EXPECT_TRUE(hotKeys.registered.empty());
    // The close that follows saves again, silently.
    ASSERT_TRUE(logic.mayClose());
    // closing saves once more, and that failure adds no second error.
    logic.closing();
    EXPECT_EQ(shell.errors.size(), 1u);
    EXPECT_EQ(*files.content(kPath), "[System]\nTaskRadioShow=1\n");
}

// Each way out begins the quit once: a second request on the way (the session ending while
// the failure box is open) saves nothing again and only closes.
TEST_F(MainWindowLogicTest, ASecondQuitOnTheWayOutOnlyCloses) {
    files.readOnlyFolders.insert("/app");
    // beginQuit returns the failure text rather than showing it; the second call saves nothing and
    // returns empty.
    EXPECT_FALSE(logic.beginQuit().empty());
    EXPECT_EQ(logic.beginQuit(), "");
    logic.endQuit();
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"storePlacement", "close"}));
    EXPECT_TRUE(shell.errors.empty());  // the caller tells where its user is
}

// The window closed while hidden ends the program without the quit command: the same quit.
TEST_F(MainWindowLogicTest, ACloseThatEndsTheProgramIsAQuit) {
    files.readOnlyFolders.insert("/app");
    // Hiding sets exitRequested, so mayClose allows the close. closing then runs the quit:
    // quitting is set, the timer stops and the failed save is shown once.
    logic.hideToTray();
    ASSERT_TRUE(logic.mayClose());
    logic.closing();
    EXPECT_TRUE(state.quitting);
    EXPECT_FALSE(view.timerEnabled);
    EXPECT_EQ(shell.errors.size(), 1u);
}

TEST_F(MainWindowLogicTest, HotKeyAndSecondStartBringTheWindowBack) {
    struct Case {
        const char* what;
        bool hidden, minimized;
        std::vector<std::string> calls;
    };
    // The expected lists include any calls hideToTray itself makes, because the shell is reset
    // before it. A minimized window needs only showMainForm, and a shown one is only brought to
    // front.
    const Case cases[] = {
        {"hidden in the tray", true, false, {"minimize", "showMainForm"}},
        {"minimised to the taskbar", false, true, {"showMainForm"}},
        {"shown behind others", false, false, {"bringToFront"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shell = FakeShell{};
        state.exitRequested = 0;
        if (c.hidden) logic.hideToTray();
        shell.minimized = c.minimized;
        logic.anotherCopyStarted();
        EXPECT_EQ(shell.calls, c.calls);
        EXPECT_EQ(state.exitRequested, 0);
        EXPECT_FALSE(shell.trayVisible);
    }
    // The hot key shows the window even when it is already shown; other ids do nothing.
    shell = FakeShell{};
    logic.hotKeyPressed(1234);
    EXPECT_TRUE(shell.calls.empty());
    logic.hotKeyPressed(kHotKeyId);
    EXPECT_EQ(shell.calls, std::vector<std::string>{"showMainForm"});
    EXPECT_EQ(state.exitRequested, 0);
}

TEST_F(MainWindowLogicTest, RegistersTheStoredHotKey) {
    struct Case {
        const char* file;
        int modifiers, virtualKey;
    };
    // With no HotKey or HotKey=1, Alt+F1 is registered whatever the value. With HotKey=2 the key
    // code is the value's low byte and the high byte sets the modifiers. For example, 49217 =
    // 192*256+65 gives 65 with Ctrl+Alt, and 8304 = 32*256+112 gives 112 with Shift.
    const Case cases[] = {
        {"", MOD_ALT, 112},                                         // Alt+F1
        {"[System]\nHotKey=1\nHotKeyValue=49217\n", MOD_ALT, 112},  // own key not chosen
        {"[System]\nHotKey=2\nHotKeyValue=49217\n", MOD_ALT | MOD_CONTROL, 65},   // Ctrl+Alt+A
        {"[System]\nHotKey=2\nHotKeyValue=49268\n", MOD_ALT | MOD_CONTROL, 116},  // Ctrl+Alt+F5
        {"[System]\nHotKey=2\nHotKeyValue=8304\n", MOD_SHIFT, 112},               // Shift+F1
        {"[System]\nHotKey=2\n", 0, 0},  // no value: registers key code 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        setFile(c.file);
        logic.RegisterMainHotKey();
        EXPECT_EQ(hotKeys.registered.at(kHotKeyId), std::make_pair(c.modifiers, c.virtualKey));
    }
}

TEST_F(MainWindowLogicTest, OptionBoxesWriteAndRestoreTheirSettings) {
    // A ticked box writes 0 and an unticked one writes 1. The focus is cleared only while the view
    // is showing, so the count stays at 2 after showing is turned off.
    logic.soundBoxToggled(true);
    logic.tipsBoxToggled(true);
    EXPECT_EQ(readSystem("PlaySound"), 0);
    EXPECT_EQ(readSystem("ShowTip"), 0);
    EXPECT_EQ(view.focusCleared, 2);  // shown: the focus leaves the box
    view.showing = false;
    logic.soundBoxToggled(false);
    logic.tipsBoxToggled(false);
    EXPECT_EQ(readSystem("PlaySound"), 1);
    EXPECT_EQ(readSystem("ShowTip"), 1);
    EXPECT_EQ(view.focusCleared, 2);

    struct Case {
        const char* file;
        bool soundTicked, tipsTicked;
    };
    // PlaySound=0 ticks the sound box and ShowTip=2 ticks the tips box; missing keys and
    // PlaySound=1 leave the boxes unticked.
    for (const Case& c : {Case{"", false, false}, Case{"[System]\nPlaySound=0\n", true, false},
                          Case{"[System]\nShowTip=2\nPlaySound=1\n", false, true}}) {
        SCOPED_TRACE(c.file);
        setFile(c.file);
        logic.restoreOptionBoxes();
        EXPECT_EQ(shell.boxes[OptionBox::SoundCheckBox], c.soundTicked);
        EXPECT_EQ(shell.boxes[OptionBox::TipsCheckBox], c.tipsTicked);
    }
}

}  // namespace
}  // namespace kelvaro
