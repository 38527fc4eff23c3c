#pragma once
// What the core writes into the main window. MainWindow implements it; tests use a recorder.
#include <string>

#include "core/shared/Colors.h"

namespace kelvaro {

// Labels of the status panel, named as on the window.
enum class PanelLabel {
    // daily box
    DailyHours, DailyMinutes, DailySeconds, DailyNow, DailyTime, DailyAction, DailyTimeLeft,
    // weekly box: the table (day name, day time), next slot, time left, big digits
    sunlabel, monlabel, tuelabel, wedlabel, thulabel, frilabel, satlabel,
    suntime, montime, tuetime, wedtime, thutime, fritime, sattime,
    WeeklyNextTime, WeeklyTimeLeft, WeeklyMinutes, WeeklySeconds,
    // delay box
    DelayState, DelayMinutes, DelaySeconds,
    // one-time box
    OnceHours, OnceMinutes, OnceSeconds, OnceNow, OnceTime, OnceTimeLeft, OnceSummary,
    // condition box
    ConditionHours, ConditionMinutes, ConditionSeconds, ConditionSummary, ConditionName,
    ConditionMeasured, ConditionTimeLeft,
};

// The weekly box's today marker pictures.
enum class TodayMarker { TodayOn, TodayOff };

class MainView {
public:
    virtual ~MainView() = default;

    // One row per task (1 or 2).
    virtual void setStatusLine(int task, const std::string& text) = 0;  // TaskNLabelShow
    virtual void setStatusColor(int task, Rgb color) = 0;
    virtual void setStartEnabled(int task, bool enabled) = 0;
    virtual void setStopEnabled(int task, bool enabled) = 0;
    // Checks the task's radio button without running its click handler.
    virtual void checkTaskRadio(int task) = 0;

    // Status panel.
    virtual void setPanelCaption(const std::string& text) = 0;
    virtual void showModeBox(int mode) = 0;  // 0 hides all five boxes
    virtual void setLabel(PanelLabel label, const std::string& text) = 0;
    virtual void setLabelColor(PanelLabel label, Rgb color) = 0;
    virtual void setMarkerHint(const std::string& hint) = 0;  // both pictures
    virtual void placeMarker(TodayMarker marker, int left, int top) = 0;  // shown
    virtual void hideMarker(TodayMarker marker) = 0;

    virtual bool isShowing() const = 0;
    virtual void clearFocus() = 0;  // backgroundClicked
    // The task timer: one tick (Command::Tick) after `milliseconds`, in place of any armed
    // before. The core arms it after every tick and command.
    virtual void armTaskTimer(int milliseconds) = 0;
    virtual void stopTaskTimer() = 0;
    // A warning that does not block: the tick must go on while it is shown.
    virtual void showWarning(const std::string& text) = 0;
};

}  // namespace kelvaro
