// The tray icon on a StatusNotifier tray (KDE Plasma, GNOME's AppIndicator extension, XFCE):
// a mock watcher with a host on the private session bus, no X tray at all.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "support/E2eHarness.h"

namespace kelvaro::test {
namespace {

using namespace std::chrono_literals;

const std::string kTitle = "Kelvaro Ver 2.0";

class StatusNotifierE2eTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(PrivateBuses::confinedTo(harness.folder()));
        harness.buses().startMock(Bus::Session,
                                  std::string(KELVARO_DBUS_TEMPLATES) + "/status_notifier_watcher.py",
                                  "org.kde.StatusNotifierWatcher", log());
    }
    std::string log() const { return harness.folder() + "/watcher.log"; }
    // The service name our item registered with, once it has.
    std::string registeredItem() const {
        std::ifstream in(log());
        std::stringstream text;
        text << in.rdbuf();
        std::smatch match;
        const std::string all = text.str();
        static const std::regex call(R"(RegisterStatusNotifierItem "([^"]+)\")");
        return std::regex_search(all, match, call) ? match[1].str() : std::string();
    }
    std::string callItem(const std::string& item, const std::string& path,
                         const std::string& method, const std::vector<std::string>& arguments) {
        std::vector<std::string> command{"/usr/bin/dbus-send", "--session", "--print-reply",
                                         "--dest=" + item, path, method};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return harness.run(command);
    }

    E2eHarness harness{KELVARO_PROGRAM, Desktop::XvfbWithoutTray};
};

TEST_F(StatusNotifierE2eTest, TheItemRegistersActivateShowsTheWindowAndItsMenuIsTheTrayMenu) {
    harness.writeConfig("[System]\nPleaseAR=0\n");
    harness.start();
    ASSERT_TRUE(E2eHarness::waitUntil([&] { return harness.isWindowVisible(kTitle); }))
        << harness.programLog();

    // Hidden to the tray, not minimised: there is a tray. The icon appears only now.
    const auto window = harness.findWindow(kTitle, true);
    ASSERT_TRUE(window);
    ASSERT_TRUE(E2eHarness::waitUntil([&] {
        harness.requestClose(*window);
        return E2eHarness::waitUntil([&] { return !harness.isWindowVisible(kTitle); }, 1s);
    }));
    EXPECT_FALSE(harness.isWindowIconic(kTitle));
    EXPECT_EQ(harness.readConfigInteger("System", "NoTrayTold", 0), 0);
    std::string item;
    ASSERT_TRUE(E2eHarness::waitUntil([&] { return !(item = registeredItem()).empty(); }))
        << harness.programLog();

    // The menu is there while the icon is: showing the window takes the icon away.
    const std::string layout = callItem(item, "/MenuBar", "com.canonical.dbusmenu.GetLayout",
                                        {"int32:0", "int32:-1", "array:string:label"});
    std::vector<std::string> labels;
    static const std::regex label(R"re(string "label"\s+variant\s+string "([^"]*)")re");
    for (auto it = std::sregex_iterator(layout.begin(), layout.end(), label);
         it != std::sregex_iterator(); ++it)
        labels.push_back((*it)[1].str());
    EXPECT_EQ(labels, (std::vector<std::string>{"显示程序", "关机", "重启", "注销",
                                                 "退出终止本程序"}))
        << layout;

    callItem(item, "/StatusNotifierItem", "org.kde.StatusNotifierItem.Activate",
             {"int32:0", "int32:0"});
    EXPECT_TRUE(E2eHarness::waitUntil([&] { return harness.isWindowVisible(kTitle); }))
        << harness.programLog();
}

}  // namespace
}  // namespace kelvaro::test
