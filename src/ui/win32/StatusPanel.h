#pragma once
// The main window's status panel on Windows: a caption band and one box per schedule
// mode (daily, weekly, delay, one-time) with the labels the core writes, the big digits of
// the countdown and the weekly box's today marker.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "core/app/MainWindowLayout.h"
#include "core/app/StatusPanelLayout.h"
#include "core/shared/MainView.h"
#include "ui/win32/DpiLayout.h"

namespace kelvaro::win32 {

class StatusPanel {
public:
    static constexpr int kWidth = kStatusPanelPlace.width;  // at 96 DPI
    static constexpr int kHeight = kStatusPanelPlace.height;

    StatusPanel(HWND parent, int left, int top);
    ~StatusPanel();
    StatusPanel(const StatusPanel&) = delete;
    StatusPanel& operator=(const StatusPanel&) = delete;

    HWND window() const { return window_; }
    HWND modeBox(int mode) const { return boxes_[mode - 1]; }  // 1 to 4
    HWND label(PanelLabel name) const { return labels_.at(name); }
    HWND marker(TodayMarker name) const { return markers_[name == TodayMarker::TodayOn ? 0 : 1]; }

    void setCaption(const std::wstring& caption);
    void showModeBox(int mode);  // 0 hides all four
    void setLabel(PanelLabel name, const std::wstring& text);
    void setLabelColor(PanelLabel name, COLORREF color);
    void setMarkerHint(const std::wstring& hint);
    void placeMarker(TodayMarker name, int left, int top);
    void hideMarker(TodayMarker name);
    // Places, fonts and drawing at `dpi`; the core's places stay at 96 DPI.
    void layout(UINT dpi);

private:
    static LRESULT CALLBACK panelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK boxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // As DpiLayout keeps places: left, top, width, height.
    static RECT rectOf(Place at);
    HWND addBox(int mode);
    void addItem(const PanelItem& item);
    void addTodayMarkers();

    HWND window_ = nullptr;
    HWND boxes_[4] = {};
    HWND markers_[2] = {};
    HWND tooltip_ = nullptr;
    std::wstring caption_;
    std::map<PanelLabel, HWND> labels_;
    std::map<HWND, COLORREF> colors_;
    DpiLayout places_;
    std::vector<HWND> bigTexts_;
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    HFONT textFont_;
    HFONT digitsFont_;
};

}  // namespace kelvaro::win32
