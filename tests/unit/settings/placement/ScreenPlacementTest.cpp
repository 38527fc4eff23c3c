// Where windows go: inside the work area of their monitor, offsets kept where they fit.
#include "core/shared/ScreenPlacement.h"

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

void PrintTo(const ScreenRect& r, std::ostream* out) {
    *out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

// A 1280 x 800 screen with a 27 px panel at the top and a 40 px taskbar at the bottom.
constexpr ScreenRect kPanels{0, 27, 1280, 760};

TEST(ScreenPlacement, AWindowIsMovedTheLeastDistanceIntoTheWorkArea) {
    struct Case {
        const char* name;
        ScreenRect window;
        ScreenRect area;
        ScreenRect kept;
    };
    const Case cases[] = {
        {"inside", {100, 100, 500, 400}, kPanels, {100, 100, 500, 400}},
        {"touching every edge", {0, 27, 1280, 760}, kPanels, {0, 27, 1280, 760}},
        {"above the top", {100, -27, 482, 166}, kPanels, {100, 27, 482, 220}},
        {"left of the screen", {-50, 100, 200, 300}, kPanels, {0, 100, 250, 300}},
        {"under the taskbar", {1200, 700, 1400, 800}, kPanels, {1080, 660, 1280, 760}},
        {"wider and taller than the area", {-10, -10, 2000, 1000}, kPanels, {0, 27, 2010, 1037}},
        {"beside the second monitor", {1000, 100, 1300, 300}, {1280, 0, 2560, 1024},
         {1280, 100, 1580, 300}},
        {"on a monitor left of the primary", {-1000, 500, -600, 900}, {-1280, 0, 0, 1024},
         {-1000, 500, -600, 900}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keptInside(c.window, c.area), c.kept);
    }
}

// The task settings dialog over the main window, and the message box over a main window
// that lies at an edge.
TEST(ScreenPlacement, ADialogIsCentredOnItsOwnerInsideTheWorkArea) {
    struct Case {
        const char* name;
        ScreenRect owner;
        ScreenSize size;
        ScreenRect placed;
    };
    const Case cases[] = {
        {"over the main window", {100, 100, 711, 464}, {443, 242}, {184, 161, 627, 403}},
        {"main window at the top", {0, 27, 611, 391}, {443, 242}, {84, 88, 527, 330}},
        {"main window half off the left edge", {-400, 200, 211, 564}, {300, 150}, {0, 307, 300, 457}},
        {"main window below the bottom", {500, 700, 1111, 1064}, {443, 242}, {584, 518, 1027, 760}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(centredOn(c.owner, c.size, kPanels), c.placed);
    }
}

// The run list opens 191 px right of and 102 px above the task settings dialog's corner;
// where the dialog lies near the top (as it does over a main window at the top of the
// screen on every first start) only the offset that fits is kept.
TEST(ScreenPlacement, TheRunListKeepsItsOffsetsWhereTheyFit) {
    struct Case {
        const char* name;
        ScreenRect dialog;
        ScreenRect area;
        ScreenRect placed;
    };
    constexpr ScreenSize kRunList{382, 193};
    const Case cases[] = {
        {"room above", {300, 300, 743, 542}, kPanels, {491, 198, 873, 391}},
        {"dialog at the top, Linux", {84, 75, 527, 317}, {0, 0, 1280, 800}, {275, 0, 657, 193}},
        {"dialog at the top, Windows", {84, 63, 527, 305}, {0, 0, 1024, 768}, {275, 0, 657, 193}},
        {"under a top panel", {84, 100, 527, 342}, kPanels, {275, 27, 657, 220}},
        {"dialog at the right edge", {900, 400, 1280, 642}, kPanels, {898, 298, 1280, 491}},
        {"second monitor", {1400, 300, 1843, 542}, {1280, 0, 2560, 1024}, {1591, 198, 1973, 391}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(offsetFrom(c.dialog, kRunListOffsetX, kRunListOffsetY, kRunList, c.area),
                  c.placed);
    }
}

// A client area kept inside the area without the frame's margins keeps the whole frame
// inside, its caption included.
TEST(ScreenPlacement, AFramedWindowKeepsItsCaptionInside) {
    const ScreenRect margins{4, 26, 4, 4};
    const ScreenRect inner = withoutMargins(kPanels, margins);
    EXPECT_EQ(inner, (ScreenRect{4, 53, 1276, 756}));
    EXPECT_EQ(centredOn({0, 0, 611, 100}, {437, 213}, inner), (ScreenRect{87, 53, 524, 266}));
}

}  // namespace
}  // namespace kelvaro
