// The hot key under KDE's compositor on Wayland, through the real desktop portal and its KDE
// back end into kglobalaccel, KDE's keeper of global shortcuts: read back and pressed there.
#include "RealDesktopTest.h"

namespace kelvaro::test {
namespace {

constexpr const char* kGlobalAccel = "org.kde.kglobalaccel";
constexpr const char* kComponentInterface = "org.kde.kglobalaccel.Component";
// Qt 5 key codes as kglobalaccel stores them: Ctrl+Alt+F5 and Ctrl+Alt+K.
constexpr int kCtrlAltF5 = 0x04000000 | 0x08000000 | 0x01000034;
constexpr int kCtrlAltK = 0x04000000 | 0x08000000 | 0x4b;

class KdePortalTest : public RealDesktopTest {
protected:
    KdePortalTest() : RealDesktopTest(Desktop::KdeWayland) {}

    // The kglobalaccel component holding a shortcut of ours; empty while there is none.
    std::string ourComponent() {
        const std::string all =
            callSession(kGlobalAccel, "/kglobalaccel", "org.kde.KGlobalAccel.allComponents");
        static const std::regex path(R"re(object path "([^"]+)")re");
        for (auto it = std::sregex_iterator(all.begin(), all.end(), path);
             it != std::sregex_iterator(); ++it) {
            const std::string names = callSession(
                kGlobalAccel, (*it)[1].str(), std::string(kComponentInterface) + ".shortcutNames");
            if (names.find("show-window") != std::string::npos) return (*it)[1].str();
        }
        return {};
    }
    // kglobalaccel's record of the component's shortcuts: names, descriptions, keys.
    std::string shortcutInfos(const std::string& component) {
        return callSession(kGlobalAccel, component,
                           std::string(kComponentInterface) + ".allShortcutInfos");
    }
    bool waitForKey(const std::string& component, int key) {
        return E2eHarness::waitUntil([&] {
            return shortcutInfos(component).find("int32 " + std::to_string(key)) !=
                   std::string::npos;
        });
    }
    // What kglobalaccel does when the shortcut's keys are pressed.
    void press(const std::string& component, const std::string& shortcut) {
        callSession(kGlobalAccel, component, std::string(kComponentInterface) + ".invokeShortcut",
                    {"string:" + shortcut});
    }
    bool minimise() {
        const auto window = harness().findWindow(kTitle, false);
        return window && E2eHarness::waitUntil(
                             [&] {
                                 if (!harness().isWindowIconic(kTitle))
                                     harness().requestClose(*window);
                                 return E2eHarness::waitUntil(
                                     [&] { return harness().isWindowIconic(kTitle); }, 3s);
                             },
                             20s);
    }
    // What the portal and its KDE back end said, for a failure's message.
    std::string portalLogs() {
        std::ifstream portal(harness().folder() + "/xdg-desktop-portal.log");
        std::ifstream backend(harness().folder() + "/xdg-desktop-portal-kde.log");
        std::stringstream text;
        text << portal.rdbuf() << backend.rdbuf();
        return text.str();
    }
};

TEST_F(KdePortalTest, TheStoredKeyIsBoundWithOurDescriptionAndItsPressShowsTheWindow) {
    harness().writeConfig("[System]\nPleaseAR=0\nHotKey=2\nHotKeyValue=49268\n");  // Ctrl+Alt+F5
    harness().start({"/autorun"});
    // kwin alone has no tray: the window starts minimised.
    ASSERT_TRUE(E2eHarness::waitUntil([&] { return harness().isWindowIconic(kTitle); }, 20s))
        << harness().programLog();

    std::string component;
    ASSERT_TRUE(E2eHarness::waitUntil([&] { return !(component = ourComponent()).empty(); }, 20s))
        << harness().programLog() << portalLogs();
    EXPECT_TRUE(waitForKey(component, kCtrlAltF5)) << shortcutInfos(component);
    const std::string infos = shortcutInfos(component);
    EXPECT_NE(infos.find("显示 Kelvaro 主窗口"), std::string::npos) << infos;
    EXPECT_NE(infos.find("show-window-CTRL+ALT+F5"), std::string::npos) << infos;

    press(component, "show-window-CTRL+ALT+F5");
    EXPECT_TRUE(waitShown()) << harness().programLog() << portalLogs();
}

TEST_F(KdePortalTest, AKeyChosenInTheAdvancedSettingsIsBoundAnew) {
    harness().writeConfig("[System]\nPleaseAR=0\nHotKey=2\nHotKeyValue=49268\n");  // Ctrl+Alt+F5
    harness().start();
    ASSERT_TRUE(waitShown()) << harness().programLog();
    std::string component;
    ASSERT_TRUE(E2eHarness::waitUntil([&] { return !(component = ourComponent()).empty(); }, 20s))
        << harness().programLog() << portalLogs();
    ASSERT_TRUE(waitForKey(component, kCtrlAltF5)) << shortcutInfos(component);

    // The main window's button "进入高级设置...", the hot-key box, "确定": fixed layouts.
    const auto main = restingPlace(kTitle);
    ASSERT_TRUE(main);
    harness().click(main->x + 545, main->y + 341);
    const auto dialog = restingPlace("高级设置");
    ASSERT_TRUE(dialog) << harness().programLog();
    harness().click(dialog->x + 246, dialog->y + 134);
    harness().pressKeys("ctrl+alt+k");
    harness().click(dialog->x + 248, dialog->y + 171);
    ASSERT_TRUE(E2eHarness::waitUntil([&] { return !harness().isWindowVisible("高级设置"); }))
        << harness().programLog();
    ASSERT_EQ(harness().readConfigInteger("System", "HotKeyValue", 0), 49227);  // Ctrl+Alt+K

    EXPECT_TRUE(waitForKey(component, kCtrlAltK)) << shortcutInfos(component) << portalLogs();
    ASSERT_TRUE(minimise()) << harness().programLog();
    press(component, "show-window-CTRL+ALT+k");  // the key's X name, as the portal is told
    EXPECT_TRUE(waitShown()) << shortcutInfos(component) << harness().programLog();
}

}  // namespace
}  // namespace kelvaro::test
