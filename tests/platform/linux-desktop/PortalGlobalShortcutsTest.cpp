// The hot key through a mock desktop portal on the private session bus.
#include "platform/linux/desktop/PortalGlobalShortcuts.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "Sandbox.h"
#include "core/shared/ShortCut.h"

namespace kelvaro {
namespace {

using test::Bus;

// The id registered in every test; a press is expected to come back to the handler as exactly this
// value.
constexpr int kId = 9527;

// The X grab underneath, as far as the portal's user can see it.
class FakeGrab : public HotKeys {
public:
    std::map<int, std::pair<int, int>> held;  // id -> (modifiers, key)
    // A virtual key of 0 is still stored in `held` but answers NoSuchKey; any other key answers
    // Registered.
    HotKeyResult registerHotKey(int id, int modifiers, int virtualKey) override {
        held[id] = {modifiers, virtualKey};
        return virtualKey == 0 ? HotKeyResult::NoSuchKey : HotKeyResult::Registered;
    }
    void unregisterHotKey(int id) override { held.erase(id); }
    // Drops the handler, so no press can come from this grab: every press a test sees arrives
    // through the mock portal's Activate.
    void setHandler(std::function<void(int)>) override {}
};

class PortalGlobalShortcutsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test fails at once unless the buses are confined to the sandbox's folder, before
        // any mock portal is started on them.
        ASSERT_TRUE(test::PrivateBuses::confinedTo(test::sandboxBuses().folder()));
    }
    void TearDown() override {
        // Stopping the mock and deleting its log gives each test an empty log, so a search for a
        // call name only finds that test's own calls.
        test::sandboxBuses().stopMocks();
        std::filesystem::remove(logPath());
    }

    std::string logPath() const { return test::sandboxBuses().folder() + "/portal.log"; }
    void startPortal(const std::string& parameters = {}) {
        // `parameters` goes to the mock template as it stands, for example {"refuse": true}; the
        // mock writes the calls it receives to `logPath()`, which the tests search by method name.
        test::sandboxBuses().startMock(Bus::Session,
                                       std::string(KELVARO_DBUS_TEMPLATES) +
                                           "/portal_global_shortcuts.py",
                                       "org.freedesktop.portal.Desktop", logPath(), parameters);
    }
    std::string portalLog() const {
        std::ifstream in(logPath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // D-Bus answers come through the event loop; a second is plenty on a private bus.
    static bool waitFor(const std::function<bool()>& condition) {
        QElapsedTimer timer;
        timer.start();
        while (!condition()) {
            // Gives up after five seconds and returns false, so an ASSERT fails instead of the
            // test hanging.
            if (timer.elapsed() > 5000) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }
    static void pressOnDesktop(const QString& shortcut) {
        // Calls the mock's test-only Activate with a shortcut id such as "show-window-ALT+F1";
        // callers then run the event loop before checking `pressed`.
        QDBusMessage call = QDBusMessage::createMethodCall(
            "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
            "org.kelvaro.test.Portal", "Activate");
        call << shortcut;
        QDBusConnection::sessionBus().call(call);
    }

    // The X grab handed to the portal's hot keys; `grab` sees what it is asked.
    std::unique_ptr<HotKeys> ownGrab() {
        auto fake = std::make_unique<FakeGrab>();
        // Only a raw pointer is kept: the unique_ptr is handed to the PortalGlobalShortcuts under
        // test, and the pointer is valid only while that object lives.
        grabs.push_back(fake.get());
        return fake;
    }
    // The grab made last, which is the current object's own in a test that builds several.
    FakeGrab& grab() { return *grabs.back(); }

    std::vector<FakeGrab*> grabs;
    // Ids the handler received, in order, so duplicates and stray presses show up in the size.
    std::vector<int> pressed;
};

TEST_F(PortalGlobalShortcutsTest, BindsTheStoredKeyAndTheDesktopsPressShowsTheWindow) {
    startPortal();
    // With true the portal may be asked; with false, as in the X11 test, it never is.
    PortalGlobalShortcuts keys(ownGrab(), true);
    keys.setHandler([this](int id) { pressed.push_back(id); });
    // Registered comes back at once, while the switch to the portal happens later over D-Bus,
    // hence the waitFor below.
    EXPECT_EQ(keys.registerHotKey(kId, MOD_ALT, VK_F1), HotKeyResult::Registered);
    ASSERT_TRUE(waitFor([&] { return keys.mechanism() == HotKeyMechanism::Portal; }))
        << portalLog();
    EXPECT_NE(portalLog().find("CreateSession"), std::string::npos);
    EXPECT_NE(portalLog().find("ALT+F1"), std::string::npos) << portalLog();
    EXPECT_EQ(grab().held.count(kId), 1u) << "the X grab stays underneath";

    pressOnDesktop("show-window-ALT+F1");
    ASSERT_TRUE(waitFor([&] { return !pressed.empty(); }));
    EXPECT_EQ(pressed, std::vector<int>{kId});
    // An id the session did not bind; the 200 ms of events give a stray delivery time to show.
    pressOnDesktop("another-program's-key");
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
    EXPECT_EQ(pressed.size(), 1u);
}

TEST_F(PortalGlobalShortcutsTest, AChangedKeyIsBoundAgainAndAnUnregisteredOneIsIgnored) {
    startPortal();
    PortalGlobalShortcuts keys(ownGrab(), true);
    keys.setHandler([this](int id) { pressed.push_back(id); });
    keys.registerHotKey(kId, MOD_ALT, VK_F1);
    ASSERT_TRUE(waitFor([&] { return keys.mechanism() == HotKeyMechanism::Portal; }));
    keys.unregisterHotKey(kId);
    // Unregistering first means this registration has to open a new session rather than change the
    // old one.
    EXPECT_EQ(keys.registerHotKey(kId, MOD_CONTROL | MOD_ALT, 116), HotKeyResult::Registered);
    ASSERT_TRUE(waitFor([&] { return portalLog().find("CTRL+ALT+F5") != std::string::npos; }))
        << portalLog();
    ASSERT_TRUE(waitFor([&] { return keys.mechanism() == HotKeyMechanism::Portal; }))
        << portalLog();
    // The X grab follows the key change too, so it never still holds the old key.
    EXPECT_EQ(grab().held[kId], std::make_pair(MOD_CONTROL | MOD_ALT, 116));
    // A session binds once: the new key came in a new session, the old one closed.
    EXPECT_NE(portalLog().find("Close"), std::string::npos) << portalLog();
    pressOnDesktop("show-window-ALT+F1");
    pressOnDesktop("show-window-CTRL+ALT+F5");
    ASSERT_TRUE(waitFor([&] { return !pressed.empty(); }));
    // Runs events after the first press so that a late second delivery would still be counted.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
    EXPECT_EQ(pressed, std::vector<int>{kId}) << "the old key's id is not ours any more";

    pressed.clear();
    // Once unregistered, the id is dropped: a press of the key that is still on the desktop
    // reaches nothing.
    keys.unregisterHotKey(kId);
    pressOnDesktop("show-window-CTRL+ALT+F5");
    QCoreApplication::processEvents(QEventLoop::AllEvents, 300);
    EXPECT_TRUE(pressed.empty());
}

// KDE's portal (Plasma 5.27) binds what CreateSession brings; its BindShortcuts only opens
// the desktop's settings, which must not pop up at every start.
TEST_F(PortalGlobalShortcutsTest, APortalThatBindsWithTheSessionIsNotAskedToBindAgain) {
    // Makes the mock bind the shortcuts that CreateSession carries, the way the portal described
    // above behaves.
    startPortal(R"({"bindOnCreate": true})");
    PortalGlobalShortcuts keys(ownGrab(), true);
    keys.setHandler([this](int id) { pressed.push_back(id); });
    keys.registerHotKey(kId, MOD_CONTROL | MOD_ALT, 116);
    ASSERT_TRUE(waitFor([&] { return keys.mechanism() == HotKeyMechanism::Portal; }))
        << portalLog();
    EXPECT_NE(portalLog().find("CTRL+ALT+F5"), std::string::npos) << portalLog();
    // The shortcut's description text has to reach the portal along with the session.
    EXPECT_NE(portalLog().find("显示 Kelvaro 主窗口"), std::string::npos) << portalLog();
    EXPECT_EQ(portalLog().find("BindShortcuts"), std::string::npos) << portalLog();
    pressOnDesktop("show-window-CTRL+ALT+F5");
    ASSERT_TRUE(waitFor([&] { return !pressed.empty(); }));

    keys.registerHotKey(kId, MOD_ALT, VK_F1);
    ASSERT_TRUE(waitFor([&] { return portalLog().find("ALT+F1") != std::string::npos; }));
    ASSERT_TRUE(waitFor([&] { return keys.mechanism() == HotKeyMechanism::Portal; }));
    // Even a rebinding to another key must not fall back to BindShortcuts.
    EXPECT_EQ(portalLog().find("BindShortcuts"), std::string::npos) << portalLog();
}

TEST_F(PortalGlobalShortcutsTest, ARefusingOrMissingPortalLeavesTheXGrab) {
    struct Case {
        const char* name;
        bool portal;
        // "refused": the portal says no, and the X grab still answers Registered; "missing":
        // nothing owns the portal name, and the answer is FocusOnly.
        HotKeyResult second;  // the next registration, as the settings dialog sees it
    };
    for (const Case& c : {Case{"refused", true, HotKeyResult::Registered},
                          Case{"missing", false, HotKeyResult::FocusOnly}}) {
        SCOPED_TRACE(c.name);
        if (c.portal) startPortal(R"({"refuse": true})");
        PortalGlobalShortcuts keys(ownGrab(), true);
        keys.registerHotKey(kId, MOD_ALT, VK_F1);
        // The portal's answer has not come yet right after registering, so the state is only
        // pending.
        EXPECT_EQ(keys.mechanism(), HotKeyMechanism::PortalPending);
        ASSERT_TRUE(waitFor([&] { return keys.mechanism() == HotKeyMechanism::XGrab; }));
        EXPECT_EQ(grab().held[kId], std::make_pair(MOD_ALT, VK_F1));
        EXPECT_EQ(keys.registerHotKey(kId, MOD_ALT, VK_F1), c.second);
        // Stops the refusing mock, so the "missing" round runs with no portal on the bus.
        test::sandboxBuses().stopMocks();
    }
}

TEST_F(PortalGlobalShortcutsTest, OnX11OrWithNoKeyThePortalIsNotAsked) {
    startPortal();
    PortalGlobalShortcuts x11(ownGrab(), false);
    EXPECT_EQ(x11.registerHotKey(kId, MOD_ALT, VK_F1), HotKeyResult::Registered);
    PortalGlobalShortcuts noKey(ownGrab(), true);
    EXPECT_EQ(noKey.registerHotKey(kId, MOD_ALT, 0), HotKeyResult::NoSuchKey);
    // Gives the event loop time to send a CreateSession, so that its absence in the log means
    // anything.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 300);
    EXPECT_EQ(portalLog().find("CreateSession"), std::string::npos);
    EXPECT_EQ(x11.mechanism(), HotKeyMechanism::XGrab);
}

}  // namespace
}  // namespace kelvaro
