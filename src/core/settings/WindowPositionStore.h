#pragma once
// Keeps a window's placement in the per-user store: position and/or size by SaveMode, the
// window state, and the caption (stored for reference, never applied).
#include <string>

#include "platform/PlacementStore.h"
#include "platform/WorkArea.h"

namespace kelvaro {

// The main window's values keep the name older versions stored them under.
inline constexpr const char* kMainWindowPlacementName = "Form1";

enum class PlacementParts { PositionOnly = 0, SizeOnly = 1, All = 2 };

// The window whose placement is kept. State: 0 normal, 1 minimised, 2 maximised.
class PlacementWindow {
public:
    virtual ~PlacementWindow() = default;
    virtual std::string name() const = 0;
    virtual std::string caption() const = 0;
    virtual int left() const = 0;
    virtual int top() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual int windowState() const = 0;
    virtual void setLeft(int left) = 0;
    virtual void setTop(int top) = 0;
    virtual void setWidth(int width) = 0;
    virtual void setHeight(int height) = 0;
    virtual void setWindowState(int state) = 0;
    // The work area of the monitor the window is on, or of the one nearest to it, in the
    // coordinates of left() and top().
    virtual ScreenRect workArea() const = 0;
};

class WindowPositionStore {
public:
    WindowPositionStore(PlacementWindow& owner, PlacementStore& store) : owner_(owner), store_(store) {}

    std::string Company;
    std::string ProductName;
    std::string SubKey;
    PlacementParts SaveMode = PlacementParts::PositionOnly;

    // "\SOFTWARE\" then each non-blank part, the later ones after a "\".
    std::string keyPath() const;
    // The stored place, moved inside the work area where it was saved on another monitor,
    // at another DPI or under a taskbar that has moved since.
    void RestorePlacement();
    void StorePlacement();

private:
    bool keepsPosition() const { return SaveMode != PlacementParts::SizeOnly; }
    bool keepsSize() const { return SaveMode != PlacementParts::PositionOnly; }
    void keepInsideWorkArea();

    PlacementWindow& owner_;
    PlacementStore& store_;
};

}  // namespace kelvaro
