/*
 * Checks how the main window is hidden and what a tray host appearing or leaving does to a hidden
 * window. The rules are first tested on their own, then through MainWindowLogic wired to fakes
 * with no tray. NoTrayTest builds the logic over an in-memory settings file, a recording view, a
 * fake shell and fake hot keys. Tests call the hide, show, restore and tray-change methods, then
 * read the shell's flags and state.exitRequested, which these tests expect to be 1 while hidden
 * and 0 once shown. Each tray change is made on the fake shell before the logic is told of it.
 */
#include "core/app/TrayHiding.h"

#include <gtest/gtest.h>

#include "core/app/MainWindowLogic.h"
#include "fakes/MemoryFileSystem.h"
#include "fakes/RecordingMainView.h"
#include "unit/app/AppFakes.h"

namespace kelvaro {
namespace {

constexpr const char* kPath = "/app/ShutDown.Dat";

// With a tray, any nonzero trayicon (1 or 7 here) hides to the icon and 0 hides without one;
// without a tray the window is minimised whatever trayicon says.
TEST(TrayHidingRuleTest, HideModeFollowsTheTrayAndTrayicon) {
    struct Case {
        bool tray;
        int trayicon;
        HideMode mode;
    };
    for (const Case& c : {Case{true, 1, HideMode::ToTrayIcon}, Case{true, 7, HideMode::ToTrayIcon},
                          Case{true, 0, HideMode::WithoutIcon}, Case{false, 1, HideMode::Minimise},
                          Case{false, 0, HideMode::Minimise}}) {
        SCOPED_TRACE(testing::Message() << c.tray << " " << c.trayicon);
        EXPECT_EQ(ChooseHideMode(c.tray, c.trayicon), c.mode);
    }
}

TEST(TrayHidingRuleTest, ATrayHostComingOrGoingMovesOnlyWindowsItConcerns) {
    using H = HideMode;
    using C = TrayHostChange;
    struct Case {
        std::optional<HideMode> hidden;
        bool tray;
        int trayicon;
        TrayHostChange change;
    };
    // An empty hidden value stands for a shown window, which no change moves. A minimised window
    // goes into the tray only when there is a tray and an icon is wanted, and a window hidden to
    // the icon comes back minimised only when the tray goes.
    for (const Case& c : {
             Case{std::nullopt, true, 1, C::Nothing},
             Case{std::nullopt, false, 1, C::Nothing},
             Case{H::Minimise, true, 1, C::HideToTray},
             Case{H::Minimise, true, 0, C::Nothing},  // the user chose no icon
             Case{H::Minimise, false, 1, C::Nothing},
             Case{H::ToTrayIcon, false, 1, C::BringBackMinimised},
             Case{H::ToTrayIcon, true, 1, C::Nothing},
             Case{H::WithoutIcon, false, 0, C::Nothing},  // the hot key still brings it back
         }) {
        // A shown window is traced as -1.
        SCOPED_TRACE(testing::Message() << (c.hidden ? static_cast<int>(*c.hidden) : -1) << " "
                                        << c.tray << " " << c.trayicon);
        EXPECT_EQ(OnTrayHostChange(c.hidden, c.tray, c.trayicon), c.change);
    }
}

class NoTrayTest : public ::testing::Test {
protected:
    // Every test here begins with no tray and with the state's hot key id set to kHotKeyId.
    NoTrayTest() {
        state.hotKeyId = kHotKeyId;
        shell.trayAvailable = false;
    }
    MemoryFileSystem files;
    ConfigFile config{files, kPath};
    ProgramState state;
    RecordingMainView view;
    FakeShell shell;
    FakeHotKeys hotKeys;
    // Declared last so that every member it takes is already built, since members are built in
    // declaration order.
    MainWindowLogic logic{state, config, view, shell, hotKeys};
};

// Each pass starts from a new file without NoTrayTold and a fresh shell, so the single message is
// counted per file. The second hide, through mayClose, must add none because the first one wrote
// NoTrayTold=1.
TEST_F(NoTrayTest, HidingMinimisesAndTellsTheUserOncePerSettingsFile) {
    for (const char* file : {"", "[System]\nTrayicon=0\n"}) {
        SCOPED_TRACE(file);
        files.setFile(kPath, file);
        shell = FakeShell{};
        shell.trayAvailable = false;
        logic.hideToTray();
        EXPECT_TRUE(shell.windowVisible);  // the taskbar button stays
        EXPECT_TRUE(shell.minimized);
        EXPECT_FALSE(shell.trayVisible);
        EXPECT_EQ(state.exitRequested, 1);
        logic.showWindow();
        logic.mayClose();  // the close button hides the same way
        EXPECT_TRUE(shell.minimized);
        ASSERT_EQ(shell.informations.size(), 1u);
        EXPECT_EQ(shell.informations[0], kNoTrayText);
        EXPECT_EQ(config.readInteger("System", "NoTrayTold", 0), 1);
    }
}

TEST_F(NoTrayTest, RestoringFromTheTaskbarMeansShownAgain) {
    logic.hideToTray();
    shell.minimized = false;
    logic.WindowRestored();
    EXPECT_EQ(state.exitRequested, 0);
    EXPECT_FALSE(logic.mayClose());  // a close hides again instead of ending
    // A restore after a tray hide is the tray's business, not the taskbar's.
    shell = FakeShell{};
    logic.showWindow();
    logic.hideToTray();
    logic.WindowRestored();
    EXPECT_EQ(state.exitRequested, 1);
}

TEST_F(NoTrayTest, ATrayAppearingTakesTheMinimisedWindowAndLeavingGivesItBack) {
    logic.hideToTray();
    shell.trayAvailable = true;
    logic.TrayAvailabilityChanged(true);
    EXPECT_FALSE(shell.windowVisible);
    EXPECT_TRUE(shell.trayVisible);
    EXPECT_EQ(state.exitRequested, 1);

    // When the tray goes, the window comes back as a taskbar minimise with minimizeToTray off, and
    // it counts as hidden until the taskbar restores it.
    shell.trayAvailable = false;
    logic.TrayAvailabilityChanged(false);
    EXPECT_FALSE(shell.trayVisible);
    EXPECT_TRUE(shell.minimized);
    EXPECT_FALSE(shell.minimizeToTray);
    EXPECT_EQ(state.exitRequested, 1);
    logic.WindowRestored();
    EXPECT_EQ(state.exitRequested, 0);
}

// GNOME Shell maps a window it is asked to minimise as shown for a moment: the restore it
// reports on the way leaves a window that is minimised all the same.
TEST_F(NoTrayTest, AWindowReportedRestoredOnItsWayToMinimisedStillGoesIntoTheTray) {
    logic.hideToTray();
    logic.WindowRestored();  // the passing report; the window ends up minimised
    ASSERT_TRUE(shell.minimized);
    // The window is still minimised, so the arriving tray must take it as it would any minimised
    // hidden window.
    shell.trayAvailable = true;
    logic.TrayAvailabilityChanged(true);
    EXPECT_FALSE(shell.windowVisible);
    EXPECT_TRUE(shell.trayVisible);
    EXPECT_EQ(state.exitRequested, 1);
}

TEST_F(NoTrayTest, AShownWindowIsLeftAloneWhenTheTrayChanges) {
    shell.trayAvailable = true;
    logic.TrayAvailabilityChanged(true);
    shell.trayAvailable = false;
    logic.TrayAvailabilityChanged(false);
    // A shown window gets no shell calls at all from either change.
    EXPECT_TRUE(shell.calls.empty());
    EXPECT_EQ(state.exitRequested, 0);
}

}  // namespace
}  // namespace kelvaro
