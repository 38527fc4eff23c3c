// The program under XFCE's window manager and panel on X11: the icon in the panel's
// notification area, clicked and its menu chosen with the mouse and keys, and a notice
// resting on the panel.
#include "RealDesktopTest.h"

namespace kelvaro::test {
namespace {

class XfceTest : public RealDesktopTest {
protected:
    XfceTest() : RealDesktopTest(Desktop::Xfce) {}

    // The notification area: the plugin's own window inside the panel at the bottom.
    std::optional<WindowGeometry> notificationArea() {
        const auto area = harness().workArea();
        const std::string found = harness().run(
            {"/usr/bin/xdotool", "search", "--onlyvisible", "--name", "^wrapper-2.0$"});
        std::istringstream ids(found);
        for (unsigned long id; area && ids >> id;) {
            const auto place = harness().geometry(id);
            if (place && place->y >= area->y + area->height) return place;
        }
        return std::nullopt;
    }
    // A menu the panel shows: a window of its own, above the panel and narrower than it,
    // made by the plugin's process (wrapper-2.0) for an item's menu.
    bool panelMenuShown() {
        const std::string found = harness().run({"/usr/bin/xdotool", "search", "--onlyvisible",
                                                 "--name", "^(xfce4-panel|wrapper-2.0)$"});
        std::istringstream ids(found);
        for (unsigned long id; ids >> id;) {
            const auto place = harness().geometry(id);
            if (place && place->width < 1280 && place->height > 40) return true;
        }
        return false;
    }
    void clickIcon(int button) {
        // The only icon there fills the area's height, at its left.
        if (const auto tray = notificationArea())
            harness().click(tray->x + tray->height / 2, tray->y + tray->height / 2, button);
    }
};

TEST_F(XfceTest, TheIconSitsInTheNotificationAreaWhereAClickAndItsMenuShowTheWindow) {
    harness().writeConfig("[System]\nPleaseAR=0\n");
    harness().start();
    ASSERT_TRUE(waitShown()) << harness().programLog();
    ASSERT_TRUE(waitHidden()) << harness().programLog();
    EXPECT_FALSE(harness().isWindowIconic(kTitle));  // into the tray
    EXPECT_EQ(harness().readConfigInteger("System", "NoTrayTold", 0), 0);

    // The panel offers both trays; Qt takes the StatusNotifier one.
    std::string items;
    ASSERT_TRUE(E2eHarness::waitUntil([&] {
        items = property("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher",
                         "org.kde.StatusNotifierWatcher", "RegisteredStatusNotifierItems");
        return items.find("StatusNotifierItem") != std::string::npos;
    })) << items;
    ASSERT_TRUE(E2eHarness::waitUntil([&] {
        const auto tray = notificationArea();
        return tray && tray->width >= tray->height / 2;
    }));

    EXPECT_TRUE(repeatUntilShown([&] { clickIcon(1); })) << harness().programLog();

    ASSERT_TRUE(waitHidden()) << harness().programLog();
    // The panel's menu of the item; its first entry is "显示程序".
    EXPECT_TRUE(repeatUntilShown([&] {
        clickIcon(3);
        if (!E2eHarness::waitUntil([&] { return panelMenuShown(); }, 3s)) return;
        harness().pressKeys("Down");
        harness().pressKeys("Return");
    })) << harness().programLog();
}

// Under a window manager that frames dialogs, the task settings dialog opens at the same
// place every time (the frame is unknown before the first show), inside the work area.
TEST_F(XfceTest, TheTaskDialogOpensAtTheSamePlaceEveryTime) {
    harness().writeConfig("[System]\nPleaseAR=0\n");
    harness().start();
    ASSERT_TRUE(waitShown()) << harness().programLog();
    const auto main = harness().geometry(*harness().findWindow(kTitle, true));
    ASSERT_TRUE(main);
    const auto area = harness().workArea();
    ASSERT_TRUE(area);
    std::vector<WindowGeometry> places;
    for (int opening = 0; opening < 2; ++opening) {
        harness().click(main->x + 429, main->y + 26 + 24);  // task 1's "设置任务..."
        const auto dialog = restingPlace("任务一设置", 15s);
        ASSERT_TRUE(dialog) << "opening " << opening << ": " << harness().programLog();
        places.push_back(*dialog);
        harness().pressKeys("Escape");
        ASSERT_TRUE(E2eHarness::waitUntil([&] { return !harness().isWindowVisible("任务一设置"); }));
    }
    EXPECT_EQ(places[0].x, places[1].x) << text(places[0]) << " then " << text(places[1]);
    EXPECT_EQ(places[0].y, places[1].y) << text(places[0]) << " then " << text(places[1]);
    EXPECT_GE(places[0].y, area->y);
    EXPECT_LE(places[0].y + places[0].height, area->y + area->height);
}

TEST_F(XfceTest, ANoticeRestsOnThePanel) {
    harness().writeConfig(reminderIn(8));
    harness().start();
    const auto notice = restingNotice();
    const auto area = harness().workArea();
    ASSERT_TRUE(notice) << harness().programLog();
    ASSERT_TRUE(area);
    EXPECT_LT(area->y + area->height, 800) << "the panel takes the bottom: " << text(*area);
    EXPECT_EQ(notice->x + notice->width, area->x + area->width) << text(*notice);
    // Its last row lies on the panel's top edge, as the design stacks notices (each one
    // overlaps the row below it), and no further.
    EXPECT_EQ(notice->y + notice->height, area->y + area->height + 1) << text(*notice);
}

}  // namespace
}  // namespace kelvaro::test
