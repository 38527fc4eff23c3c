// The program under GNOME Shell itself (headless, Wayland with XWayland): its top bar shows
// the tray icon through the AppIndicator extension; without the extension there is no tray.
// The shell's own state is read through its Eval call (--unsafe-mode).
#include "RealDesktopTest.h"

namespace kelvaro::test {
namespace {

// The top bar's indicator the extension made for our item, in the shell's script.
constexpr const char* kIndicator =
    "const M = imports.ui.main;"
    "const found = Object.entries(M.panel.statusArea)"
    "    .find(([key, value]) => key.startsWith('appindicator-') && value);"
    "const indicator = found ? found[1] : null;";

class GnomeShellTest : public RealDesktopTest {
protected:
    using RealDesktopTest::RealDesktopTest;

    // Runs a function body in the shell and returns what it returns, as text.
    std::string shell(const std::string& body) {
        const std::string reply = harness().run(
            {"/usr/bin/gdbus", "call", "--session", "--dest", "org.gnome.Shell", "--object-path",
             "/org/gnome/Shell", "--method", "org.gnome.Shell.Eval", "(() => { " + body + " })()"});
        // (true, '"text"'): the result is JSON inside GVariant's quotes.
        const auto open = reply.find("'\"");
        const auto close = reply.rfind("\"'");
        if (reply.rfind("(true", 0) != 0 || open == std::string::npos || close <= open)
            return "!" + reply;
        return reply.substr(open + 2, close - open - 2);
    }
    std::string indicator(const std::string& expression) {
        return shell(std::string(kIndicator) + "return indicator ? String(" + expression +
                     ") : 'none';");
    }
    // The labels of the indicator's menu as the shell built it from the item's D-Bus menu.
    std::vector<std::string> menuLabels() {
        const std::string joined = indicator(
            "indicator.menu._getMenuItems().filter(item => item.label)"
            ".map(item => item.label.get_text()).filter(text => text).join('|')");
        std::vector<std::string> labels;
        std::istringstream in(joined);
        for (std::string label; std::getline(in, label, '|');) labels.push_back(label);
        return labels;
    }
    // A double click on the indicator with the shell's own pointer, as the user's mouse.
    void doubleClickIndicator() {
        indicator(
            "(() => {"
            "  const Clutter = imports.gi.Clutter; const GLib = imports.gi.GLib;"
            "  const seat = Clutter.get_default_backend().get_default_seat();"
            "  const pointer = seat.create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE);"
            "  const [x, y] = indicator.get_transformed_position();"
            "  const [width, height] = indicator.get_transformed_size();"
            "  const now = GLib.get_monotonic_time;"
            "  pointer.notify_absolute_motion(now(), x + width / 2, y + height / 2);"
            "  for (const state of [Clutter.ButtonState.PRESSED, Clutter.ButtonState.RELEASED,"
            "                       Clutter.ButtonState.PRESSED, Clutter.ButtonState.RELEASED])"
            "    pointer.notify_button(now(), Clutter.BUTTON_PRIMARY, state);"
            "  return 'clicked';"
            "})()");
    }
    // What a click on a menu item sends over the item's D-Bus menu.
    std::string chooseMenuItem(const std::string& label) {
        const std::string item =
            "indicator.menu._getMenuItems()"
            ".find(item => item.label && item.label.get_text() === '" +
            label + "')";
        return indicator("(() => { const item = " + item +
                         "; if (!item) return 'no such item';"
                         " const GLib = imports.gi.GLib;"
                         " item._dbusItem.handleEvent('clicked', GLib.Variant.new('i', 0), 0);"
                         " return 'chosen'; })()");
    }
};

class GnomeShellWithTrayTest : public GnomeShellTest {
protected:
    GnomeShellWithTrayTest() : GnomeShellTest(Desktop::GnomeShell) {}
};

class GnomeShellWithoutTrayTest : public GnomeShellTest {
protected:
    GnomeShellWithoutTrayTest() : GnomeShellTest(Desktop::GnomeShellNoTray) {}
};

TEST_F(GnomeShellWithTrayTest, TheTopBarShowsTheItemItsMenuAndADoubleClickBringTheWindowBack) {
    harness().writeConfig("[System]\nPleaseAR=0\n");
    harness().start();
    ASSERT_TRUE(waitShown()) << harness().programLog();
    ASSERT_TRUE(waitHidden()) << harness().programLog();
    EXPECT_FALSE(harness().isWindowIconic(kTitle));  // into the tray, not minimised
    EXPECT_EQ(harness().readConfigInteger("System", "NoTrayTold", 0), 0);

    // The extension's watcher knows the item, and its top bar shows it.
    std::string items;
    ASSERT_TRUE(E2eHarness::waitUntil([&] {
        items = property("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher",
                         "org.kde.StatusNotifierWatcher", "RegisteredStatusNotifierItems");
        return items.find("StatusNotifierItem") != std::string::npos;
    })) << items;
    ASSERT_TRUE(E2eHarness::waitUntil([&] { return indicator("indicator.visible") == "true"; }))
        << indicator("indicator.visible") << harness().programLog();

    // The tooltip reaches the item's D-Bus face (the extension itself shows none).
    // The extension's watcher lists "service@/path"; KDE's lists "service/path".
    static const std::regex service(R"re(string "([^"/@]+)@?/)re");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(items, match, service)) << items;
    const std::string tooltip =
        property(match[1].str(), "/StatusNotifierItem", "org.kde.StatusNotifierItem", "ToolTip");
    EXPECT_NE(tooltip.find("Kelvaro Ver 2.0"), std::string::npos) << tooltip;

    ASSERT_TRUE(E2eHarness::waitUntil([&] { return menuLabels() == kTrayMenu; }))
        << indicator("indicator.menu._getMenuItems().length");
    EXPECT_EQ(chooseMenuItem("显示程序"), "chosen");
    ASSERT_TRUE(waitShown()) << harness().programLog();

    ASSERT_TRUE(waitHidden()) << harness().programLog();
    // A double click activates the item; asked again while the new icon is still being
    // laid out in the top bar.
    EXPECT_TRUE(repeatUntilShown([&] {
        if (indicator("indicator.isReady() && indicator.mapped && indicator.width > 0") == "true")
            doubleClickIndicator();
    })) << harness().programLog();
}

// The user switches the extension off and on again (the Extensions app does just this).
TEST_F(GnomeShellWithTrayTest, TheExtensionSwitchedOffAndOnTakesTheWindowOutOfTheTrayAndBack) {
    const auto setExtensions = [&](const std::string& list) {
        harness().run({"/usr/bin/gsettings", "set", "org.gnome.shell", "enabled-extensions", list});
    };
    harness().writeConfig("[System]\nPleaseAR=0\n");
    harness().start();
    ASSERT_TRUE(waitShown()) << harness().programLog();
    ASSERT_TRUE(waitHidden()) << harness().programLog();
    ASSERT_FALSE(harness().isWindowIconic(kTitle));

    setExtensions("[]");
    EXPECT_TRUE(E2eHarness::waitUntil([&] { return harness().isWindowIconic(kTitle); }, 20s))
        << "back from the vanished tray, minimised: " << harness().programLog();

    setExtensions("['ubuntu-appindicators@ubuntu.com']");
    EXPECT_TRUE(E2eHarness::waitUntil(
        [&] {
            return !harness().isWindowVisible(kTitle) && indicator("indicator.visible") == "true";
        },
        20s))
        << "into the tray that came back: " << harness().programLog();
}

TEST_F(GnomeShellWithTrayTest, ANoticeRestsOnTheBottomEdgeOfTheWorkArea) {
    harness().writeConfig(reminderIn(8));
    harness().start();
    const auto notice = restingNotice();
    const auto area = harness().workArea();
    ASSERT_TRUE(notice) << harness().programLog();
    ASSERT_TRUE(area);
    EXPECT_GT(area->y, 0) << "the top bar takes the top of the screen: " << text(*area);
    EXPECT_EQ(notice->x + notice->width, area->x + area->width) << text(*notice);
    EXPECT_EQ(notice->y + notice->height, area->y + area->height) << text(*notice);
}

TEST_F(GnomeShellWithTrayTest, TheMainWindowComesBackWhereItWasLeft) {
    harness().writeConfig("[System]\nPleaseAR=0\n");
    const pid_t first = harness().start();
    ASSERT_TRUE(waitShown()) << harness().programLog();
    harness().xdotool(
        {"windowmove", std::to_string(*harness().findWindow(kTitle, true)), "230", "140"});
    ASSERT_TRUE(E2eHarness::waitUntil([&] {
        const auto place = harness().geometry(*harness().findWindow(kTitle, true));
        return place && place->x == 230 && place->y == 140;
    })) << text(*harness().geometry(*harness().findWindow(kTitle, true)));
    EXPECT_EQ(harness().runToEnd({"--quit"}), 0);
    ASSERT_TRUE(harness().waitForExit(first)) << harness().programLog();

    harness().start();
    ASSERT_TRUE(waitShown()) << harness().programLog();
    std::optional<WindowGeometry> place;
    EXPECT_TRUE(E2eHarness::waitUntil([&] {
        place = harness().geometry(*harness().findWindow(kTitle, true));
        return place && place->x == 230 && place->y == 140;
    })) << (place ? text(*place) : "no window");
}

TEST_F(GnomeShellWithoutTrayTest, HidingMinimisesAndSaysSoOnce) {
    harness().writeConfig("[System]\nPleaseAR=0\n");
    const pid_t pid = harness().start();
    ASSERT_TRUE(waitShown()) << harness().programLog();
    const auto window = harness().findWindow(kTitle, false);
    ASSERT_TRUE(window);

    const auto closeUntilMinimised = [&] {
        return E2eHarness::waitUntil(
            [&] {
                if (!harness().isWindowIconic(kTitle)) harness().requestClose(*window);
                return E2eHarness::waitUntil([&] { return harness().isWindowIconic(kTitle); }, 3s);
            },
            20s);
    };
    ASSERT_TRUE(closeUntilMinimised()) << harness().programLog();
    EXPECT_TRUE(harness().isRunning(pid));
    EXPECT_TRUE(E2eHarness::waitUntil([&] { return harness().isWindowVisible("Kelvaro Ver2.0"); }))
        << "the one-time message";
    EXPECT_TRUE(E2eHarness::waitUntil(
        [&] { return harness().readConfigInteger("System", "NoTrayTold", 0) == 1; }));
    const auto message = harness().findWindow("Kelvaro Ver2.0", true);
    ASSERT_TRUE(message);
    ASSERT_TRUE(harness().closeUntilHidden(*message, "Kelvaro Ver2.0"));

    EXPECT_EQ(harness().runToEnd({}), 0);  // a second start shows it
    ASSERT_TRUE(waitShown()) << harness().programLog() << " visible "
                             << harness().isWindowVisible(kTitle) << " iconic "
                             << harness().isWindowIconic(kTitle);
    ASSERT_TRUE(closeUntilMinimised()) << harness().programLog();
    EXPECT_FALSE(
        E2eHarness::waitUntil([&] { return harness().isWindowVisible("Kelvaro Ver2.0"); }, 2s))
        << "told once only";
}

}  // namespace
}  // namespace kelvaro::test
