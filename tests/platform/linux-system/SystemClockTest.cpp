/*
 * Checks that SystemClock::now gives local wall time as fractional days counted from kUnixEpoch's
 * base, under several POSIX TZ settings. TearDown clears TZ so later tests get the machine's zone
 * again.
 */
#include "platform/linux/system/SystemClock.h"

#include <gtest/gtest.h>
#include <time.h>

#include <cmath>
#include <cstdlib>

namespace kelvaro {
namespace {

// Days from 1899-12-30 to 1970-01-01.
constexpr double kUnixEpoch = 25569.0;

struct ZoneCase {
    const char* zone;
    int offsetSeconds;  // local time minus UTC
};

class SystemClockZone : public testing::TestWithParam<ZoneCase> {
protected:
    void TearDown() override {
        ::unsetenv("TZ");
        ::tzset();
    }
};

TEST_P(SystemClockZone, GivesLocalWallTime) {
    ::setenv("TZ", GetParam().zone, 1);
    ::tzset();
    // For example, Unix time 0 under CST-8 gives 25569 + 28800/86400 = 25569.333.
    const double expected =
        kUnixEpoch + (static_cast<double>(::time(nullptr)) + GetParam().offsetSeconds) / 86400.0;
    // Scaled back to seconds, the difference must stay under 2.
    EXPECT_LT(std::abs(SystemClock().now() - expected) * 86400.0, 2.0);
}

INSTANTIATE_TEST_SUITE_P(Zones, SystemClockZone,
                         testing::Values(ZoneCase{"UTC0", 0}, ZoneCase{"CST-8", 8 * 3600},
                                         ZoneCase{"XST+5:30", -(5 * 3600 + 1800)}));

}  // namespace
}  // namespace kelvaro
