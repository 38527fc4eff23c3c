#pragma once
// The main window's status panel on Windows: a caption band and one box per schedule
// mode (daily, weekly, delay, one-time) with the labels the core writes, the big digits of
// the countdown and the weekly box's today marker.
#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/app/MainWindowLayout.h"
#include "core/app/StatusPanelLayout.h"
#include "core/shared/MainView.h"
#include "ui/win32/Window.h"

namespace kelvaro::win32 {

class StatusPanel : public Window {
public:
    static constexpr int kWidth = kStatusPanelPlace.width;  // at 96 DPI
    static constexpr int kHeight = kStatusPanelPlace.height;

    StatusPanel(HWND parent, int left, int top);
    ~StatusPanel() override;

    HWND modeBox(int mode) const;  // 1 to 5
    HWND label(PanelLabel name) const { return labels_.at(name); }
    HWND marker(TodayMarker name) const;

    void setCaption(const std::wstring& caption);
    void showModeBox(int mode);  // 0 hides all five
    void setLabel(PanelLabel name, const std::wstring& text);
    void setLabelColor(PanelLabel name, COLORREF color);
    void setMarkerHint(const std::wstring& hint);
    void placeMarker(TodayMarker name, int left, int top);
    void hideMarker(TodayMarker name);
    // Places, fonts and drawing at `dpi`; the core's places stay at 96 DPI.
    void layout(UINT dpi) { layOut(dpi); }

private:
    class ModeBox;
    class Marker;

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void laidOut(UINT dpi) override;
    void paint();
    void addItem(const PanelItem& item);

    std::unique_ptr<ModeBox> boxes_[kModeBoxCount];
    std::unique_ptr<Marker> markers_[2];
    HWND tooltip_ = nullptr;
    std::wstring caption_;
    std::map<PanelLabel, HWND> labels_;
    std::map<HWND, COLORREF> colors_;
    std::vector<HWND> bigTexts_;
    HFONT digitsFont_;
};

}  // namespace kelvaro::win32
