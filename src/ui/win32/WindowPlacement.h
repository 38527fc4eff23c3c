#pragma once
// A top-level window as the placement store sees it; `name` names the stored values.
#include <windows.h>

#include <string>

#include "core/settings/WindowPositionStore.h"

namespace kelvaro::win32 {

class WindowPlacement : public PlacementWindow {
public:
    WindowPlacement(HWND window, std::string name) : window_(window), name_(std::move(name)) {}
    std::string name() const override { return name_; }
    std::string caption() const override;
    int left() const override { return normal().left; }
    int top() const override { return normal().top; }
    int width() const override { return normal().right - normal().left; }
    int height() const override { return normal().bottom - normal().top; }
    int windowState() const override;
    void setLeft(int left) override;
    void setTop(int top) override;
    void setWidth(int width) override;
    void setHeight(int height) override;
    // A hidden window keeps the state for its first show.
    void setWindowState(int state) override;
    // In workspace coordinates, as the normal place is.
    ScreenRect workArea() const override;
    int stateAtFirstShow() const { return stateAtFirstShow_; }

private:
    RECT normal() const;  // the place of the normal state, also while minimised
    void setNormal(const RECT& place);

    HWND window_;
    std::string name_;
    int stateAtFirstShow_ = 0;
};

}  // namespace kelvaro::win32
