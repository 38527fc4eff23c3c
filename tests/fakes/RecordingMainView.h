/*
 * Stands in for the main window and its message box, and stores each call in a public field the
 * test inspects. Task rows are indexed directly by task number. The message box records its
 * message, appends to an optional journal, and can then run a test hook synchronously, as events
 * arriving while a modal box waits for the user. Pointing the journal of this view and of other
 * recording fakes at one vector gives the order of calls across them.
 */
#pragma once
// Records what the core writes into the main window and its message box.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/shared/MainView.h"
#include "core/shared/MessageDialog.h"

namespace kelvaro {

class RecordingMainView : public MainView, public MessageView {
public:
    struct Row {
        std::string statusLine;
        Rgb statusColor;
        bool startEnabled = true;
        bool stopEnabled = false;
    };
    struct Message {
        MessageLook look;
        std::string text;
    };
    struct Marker {
        bool shown = false;
        int left = 0;
        int top = 0;
    };

    // The setters index rows by the task number with no check, and slot 0 is left unused.
    Row rows[3];  // 1 and 2
    int checkedRadio = 1;
    std::string caption;
    int modeBox = -1;  // none shown yet
    std::map<PanelLabel, std::string> labels;
    std::map<PanelLabel, Rgb> labelColors;
    std::string markerHint;
    std::map<TodayMarker, Marker> markers;
    bool showing = true;
    int focusCleared = 0;
    bool timerEnabled = true;
    std::optional<int> armedMs;  // the task timer's delay, while armed
    std::vector<std::string> warnings;
    std::vector<Message> messages;
    // Runs while a box is open, as things that happen before the user answers it.
    std::function<void()> whileBoxOpen;
    // Order of the calls that matter for sequencing, shared with other fakes if wanted.
    std::vector<std::string>* journal = nullptr;

    // Uses find rather than operator[], so asking for a label never set returns an empty string
    // and adds no entry.
    std::string label(PanelLabel which) const {
        const auto it = labels.find(which);
        return it == labels.end() ? std::string() : it->second;
    }

    void setStatusLine(int task, const std::string& text) override { rows[task].statusLine = text; }
    void setStatusColor(int task, Rgb color) override { rows[task].statusColor = color; }
    void setStartEnabled(int task, bool enabled) override { rows[task].startEnabled = enabled; }
    void setStopEnabled(int task, bool enabled) override { rows[task].stopEnabled = enabled; }
    void checkTaskRadio(int task) override { checkedRadio = task; }
    void setPanelCaption(const std::string& text) override { caption = text; }
    void showModeBox(int mode) override { modeBox = mode; }
    void setLabel(PanelLabel which, const std::string& text) override { labels[which] = text; }
    void setLabelColor(PanelLabel which, Rgb color) override { labelColors[which] = color; }
    void setMarkerHint(const std::string& hint) override { markerHint = hint; }
    // Placing a marker always shows it at the given position, and a later call replaces that
    // position.
    void placeMarker(TodayMarker marker, int left, int top) override {
        markers[marker] = {true, left, top};
    }
    // Hiding a marker that was never placed creates an entry that is not shown, at position zero.
    void hideMarker(TodayMarker marker) override { markers[marker].shown = false; }
    bool isShowing() const override { return showing; }
    void clearFocus() override { ++focusCleared; }
    // Arming again only replaces the delay.
    void armTaskTimer(int milliseconds) override {
        timerEnabled = true;
        armedMs = milliseconds;
    }
    // Clears the delay as well as the enabled flag, so armedMs has a value only while the timer is
    // armed.
    void stopTaskTimer() override {
        timerEnabled = false;
        armedMs.reset();
        note("timer off");
    }
    void showWarning(const std::string& text) override {
        warnings.push_back(text);
        note("warning");
    }
    // The message is recorded and journalled before the hook runs, so the hook already sees it in
    // messages and in the journal.
    void showMessageBox(const MessageLook& look, const std::string& text) override {
        messages.push_back({look, text});
        note("message");
        if (whileBoxOpen) whileBoxOpen();
    }

private:
    // Without a journal the call records nothing.
    void note(const std::string& what) {
        if (journal) journal->push_back(what);
    }
};

}  // namespace kelvaro
