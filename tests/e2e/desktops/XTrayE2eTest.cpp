// An X tray (trayer) that starts and quits while the program runs hidden: the window goes
// into the tray as the tray comes and back, minimised, as it goes; told by the X server, not
// found by asking every few seconds.
#include <gtest/gtest.h>

#include <thread>

#include "support/E2eHarness.h"

namespace kelvaro::test {
namespace {

using namespace std::chrono_literals;

const std::string kTitle = "Kelvaro Ver 2.0";
const std::string kTrayIconTitle = "Kelvaro Ver2.0";  // the icon's window, docked in the tray

TEST(XTrayE2eTest, ATrayStartedLaterTakesTheWindowAndItsEndGivesItBack) {
    E2eHarness harness(KELVARO_PROGRAM, Desktop::XvfbWithoutTray);
    harness.writeConfig("[System]\nPleaseAR=0\n");
    harness.start({"/autorun"});
    // Without a tray the hidden start is a minimised window.
    ASSERT_TRUE(E2eHarness::waitUntil([&] { return harness.isWindowVisible(kTitle); }))
        << harness.programLog();
    // The program follows the desktop's events from two seconds after its start.
    std::this_thread::sleep_for(2500ms);

    // Within 3 s each: asked every 5 s, as before, the answer would often come later.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        const pid_t tray = harness.startTrayHost();
        EXPECT_TRUE(E2eHarness::waitUntil(
            [&] {
                return !harness.isWindowVisible(kTitle) && harness.isWindowVisible(kTrayIconTitle);
            },
            3s))
            << "into the tray that came: " << harness.programLog();
        harness.stopTrayHost(tray);
        EXPECT_TRUE(E2eHarness::waitUntil([&] { return harness.isWindowVisible(kTitle); }, 3s))
            << "back from the tray that went: " << harness.programLog();
    }
}

}  // namespace
}  // namespace kelvaro::test
