/*
 * Checks that an engine whose view reports it is not showing makes no widget writes while it
 * ticks, yet serves the same calls and time left as a shown twin, and draws the same panel once it
 * is shown and refreshed. It also checks that each tick checks the settings file once and reads it
 * only after a change. CountingView counts every write and then forwards it, so the recorded
 * labels and markers can still be compared. HiddenTickTest adds a second engine over the same
 * config and clock; tickBoth advances the shared clock once and ticks both engines at the same
 * instant.
 */
#include "EngineFixture.h"

namespace kelvaro {
namespace {

using Call = RecordingTaskActions::Call;

// Counts every write into the main window's panel, rows and markers.
class CountingView : public RecordingMainView {
public:
    int writes = 0;

    // Each override counts and then forwards, so the recorded state stays comparable with the
    // shown view's.
    void setStatusLine(int task, const std::string& text) override {
        ++writes;
        RecordingMainView::setStatusLine(task, text);
    }
    void setStatusColor(int task, Rgb color) override {
        ++writes;
        RecordingMainView::setStatusColor(task, color);
    }
    void setPanelCaption(const std::string& text) override {
        ++writes;
        RecordingMainView::setPanelCaption(text);
    }
    void showModeBox(int mode) override {
        ++writes;
        RecordingMainView::showModeBox(mode);
    }
    void setLabel(PanelLabel which, const std::string& text) override {
        ++writes;
        RecordingMainView::setLabel(which, text);
    }
    void setLabelColor(PanelLabel which, Rgb color) override {
        ++writes;
        RecordingMainView::setLabelColor(which, color);
    }
    void setMarkerHint(const std::string& hint) override {
        ++writes;
        RecordingMainView::setMarkerHint(hint);
    }
    void placeMarker(TodayMarker marker, int left, int top) override {
        ++writes;
        RecordingMainView::placeMarker(marker, left, top);
    }
    void hideMarker(TodayMarker marker) override {
        ++writes;
        RecordingMainView::hideMarker(marker);
    }
};

// One engine whose window is hidden after the start, one whose window stays shown, over
// the same file and clock: the hidden one must serve the same moments without drawing, and
// show the same panel the moment its window comes back.
class HiddenTickTest : public EngineFixture {
protected:
    CountingView hiddenView;
    MessageDialog hiddenDialog{hiddenView};
    // A separate recorder, so the calls served by each engine can be compared with each other.
    RecordingTaskActions hiddenActions{clock};
    TaskEngine hidden{config, clock, clock, hiddenView, hiddenDialog, hiddenActions, hiddenActions};

    void tickBoth(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            // The clock is advanced once for both engines; advancing it per engine would put them
            // a second apart.
            clock.advanceSeconds(1);
            engine.tick();
            hidden.tick();
        }
    }
};

TEST_F(HiddenTickTest, AHiddenTickTouchesNoWidgetAndTheWindowComesBackCorrect) {
    struct Case {
        const char* name;
        std::string section;
        std::vector<Call> served;
    };
    const Case cases[] = {
        {"daily, its action while hidden", "TaskMode=1\nTaskMode1Time=07:01:00\nTimeBeforeTip=1\n",
         {{"notice", "Task1", "2024-1-1 06:59:59"}, {"action", "Task1", "2024-1-1 07:00:59"}}},
        {"weekly, Monday's action while hidden",
         "TaskMode=2\nTaskMode2Mon=1\nTaskMode2MonTime=07:01:00\nTaskMode2Tue=1\n",
         {{"action", "Task1", "2024-1-1 07:00:59"}}},
        {"delay, counting down", "TaskMode=3\nTaskMode3Time=5\n", {}},
        {"one-time, far ahead", "TaskMode=4\nTaskMode4Date=2024-1-3\nTaskMode4Time=08:00:00\n",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("[Task1]\n" + c.section);
        clock.set(2024, 1, 1, 6, 59, 30, 500);  // a Monday
        engine.startButtonClick(TaskId::Task1);
        hidden.startButtonClick(TaskId::Task1);
        actions.calls.clear();
        // Cleared after the starts, so only the calls served during the 120 ticks are compared.
        hiddenActions.calls.clear();

        // Hidden only after the start, so the start itself draws normally and the count begins at
        // zero.
        hiddenView.showing = false;
        hiddenView.writes = 0;
        tickBoth(120);
        EXPECT_EQ(hiddenView.writes, 0);
        // The tray's tooltip reads the time left while the window is hidden.
        EXPECT_EQ(hidden.shownTimeLeft(), engine.shownTimeLeft());
        EXPECT_EQ(hiddenActions.calls, c.served);
        EXPECT_EQ(actions.calls, c.served);

        hiddenView.showing = true;
        // Once shown again, refreshPanel must rebuild the labels, the marker hint and both today
        // markers to match the twin that was shown throughout.
        hidden.refreshPanel();
        EXPECT_EQ(hiddenView.labels, view.labels);
        EXPECT_EQ(hiddenView.markerHint, view.markerHint);
        for (TodayMarker marker : {TodayMarker::TodayOn, TodayMarker::TodayOff}) {
            EXPECT_EQ(hiddenView.markers[marker].shown, view.markers[marker].shown);
            EXPECT_EQ(hiddenView.markers[marker].left, view.markers[marker].left);
        }
        tickBoth(1);
        EXPECT_EQ(hiddenView.labels, view.labels) << "shown again, ticks draw again";
        // Both are stopped so the next case starts from rest.
        engine.stopButtonClick(TaskId::Task1);
        hidden.stopButtonClick(TaskId::Task1);
    }
}

TEST_F(HiddenTickTest, ATickLooksAtTheFileOnceAndSeesAnOutsideChangeAtTheNext) {
    writeFile(
        "[Task1]\nTaskMode=1\nTaskMode1Time=22:00:00\n"
        "[Task2]\nTaskMode=2\nTaskMode2Mon=1\nTaskMode2MonTime=23:00:00\n");
    clock.set(2024, 1, 1, 8, 0, 0, 500);
    engine.startButtonClick(TaskId::Task1);
    engine.startButtonClick(TaskId::Task2);
    // One tick first, so the counts below come from the steady state after the starts.
    tickSeconds(1);
    for (bool showing : {true, false}) {
        SCOPED_TRACE(showing ? "shown" : "hidden");
        view.showing = showing;
        for (int second = 0; second < 3; ++second) {
            fs.stats = 0;
            fs.reads = 0;
            tickSeconds(1);
            // Each tick checks the file once and does not read it while it is unchanged, whether
            // shown or hidden.
            EXPECT_EQ(fs.stats, 1);
            EXPECT_EQ(fs.reads, 0);
        }
    }
    // Another program's edit at 08:00:07.5 moves task 1 to the next second.
    writeFile("[Task1]\nTaskMode=1\nTaskMode1Time=08:00:09\n");
    // This tick runs at 08:00:08.5, sees the edit and serves 08:00:09 at once, which is stamped
    // 08:00:08.
    tickSeconds(1);
    EXPECT_EQ(calls("action"), (std::vector<Call>{{"action", "Task1", "2024-1-1 08:00:08"}}));
}

}  // namespace
}  // namespace kelvaro
