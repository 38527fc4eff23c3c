#pragma once
// A desktop users run, started afresh for each test; the test is skipped, saying why, where
// this machine cannot install or start it.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>

#include "support/E2eHarness.h"

namespace kelvaro::test {

using namespace std::chrono_literals;

inline const std::string kTitle = "Kelvaro Ver 2.0";
inline const std::string kNoticeTitle = "Kelvaro信息提示";
// The tray menu's items, as the program makes them.
inline const std::vector<std::string> kTrayMenu{"显示程序", "关机", "重启", "注销",
                                                "退出终止本程序"};

class RealDesktopTest : public ::testing::Test {
protected:
    explicit RealDesktopTest(Desktop desktop) : desktop_(desktop) {}

    void SetUp() override {
        if (const std::string reason = desktopUnavailable(desktop_); !reason.empty())
            GTEST_SKIP() << reason;
        try {
            harness_ = std::make_unique<E2eHarness>(KELVARO_PROGRAM, desktop_);
        } catch (const std::exception& error) {
            GTEST_SKIP() << "the desktop did not start here: " << error.what();
        }
        ASSERT_TRUE(PrivateBuses::confinedTo(harness_->folder()));
    }

    E2eHarness& harness() { return *harness_; }

    bool waitShown(std::chrono::milliseconds limit = 15s) {
        return E2eHarness::waitUntil(
            [&] { return harness().isWindowVisible(kTitle) && !harness().isWindowIconic(kTitle); },
            limit);
    }
    // Repeats a user's gesture until the main window shows: a panel still laying out its new
    // icon, or a menu not yet holding the keyboard, may let the first one pass.
    bool repeatUntilShown(const std::function<void()>& gesture) {
        return E2eHarness::waitUntil(
            [&] {
                gesture();
                return waitShown(3s);
            },
            30s);
    }
    bool waitHidden() {
        const auto window = harness().findWindow(kTitle, false);
        return window && harness().closeUntilHidden(*window, kTitle);
    }

    // dbus-send on the private session bus; its printed reply.
    std::string callSession(const std::string& destination, const std::string& path,
                            const std::string& method,
                            const std::vector<std::string>& arguments = {}) {
        std::vector<std::string> command{"/usr/bin/dbus-send",    "--session", "--print-reply",
                                         "--dest=" + destination, path,        method};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return harness().run(command);
    }
    std::string property(const std::string& destination, const std::string& path,
                         const std::string& interface, const std::string& name) {
        return callSession(destination, path, "org.freedesktop.DBus.Properties.Get",
                           {"string:" + interface, "string:" + name});
    }

    // A settings file whose task 1 is a reminder due in `seconds`, its notice shown at once.
    std::string reminderIn(int seconds) const {
        const std::time_t at = std::time(nullptr) + seconds;
        std::tm local{};
        localtime_r(&at, &local);
        char date[32], time[16];
        std::snprintf(date, sizeof date, "%d-%d-%d", local.tm_year + 1900, local.tm_mon + 1,
                      local.tm_mday);
        std::strftime(time, sizeof time, "%H:%M:%S", &local);
        return std::string(
                   "[System]\r\nDataFileCreate=Success!\r\nPleaseAR=0\r\nPlaySound=0\r\n"
                   "[Task1]\r\nTaskMode=4\r\nTaskMode4Date=") +
               date + "\r\nTaskMode4Time=" + time +
               "\r\nRunOption=6\r\nTimeBeforeTip=59\r\nRunState=1\r\n";
    }

    // Where a window comes to rest (unmoved for a second: a notice slides, a window manager
    // may place a new window after it maps); nullopt when it never shows.
    std::optional<WindowGeometry> restingPlace(const std::string& title,
                                               std::chrono::milliseconds limit = 30s) {
        std::optional<WindowGeometry> last;
        auto since = std::chrono::steady_clock::now();
        const bool rested = E2eHarness::waitUntil(
            [&] {
                const auto window = harness().findWindow(title, true);
                const auto now = window ? harness().geometry(*window) : std::nullopt;
                if (!now) return false;
                if (!last || now->x != last->x || now->y != last->y) {
                    last = now;
                    since = std::chrono::steady_clock::now();
                }
                return std::chrono::steady_clock::now() - since > 1s;
            },
            limit);
        return rested ? last : std::nullopt;
    }
    std::optional<WindowGeometry> restingNotice() { return restingPlace(kNoticeTitle); }

    static std::string text(const WindowGeometry& g) {
        return std::to_string(g.width) + "x" + std::to_string(g.height) + "+" +
               std::to_string(g.x) + "+" + std::to_string(g.y);
    }

private:
    Desktop desktop_;
    std::unique_ptr<E2eHarness> harness_;
};

}  // namespace kelvaro::test
