#include "core/app/TickTiming.h"

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

TEST(TickTimingTest, EveryTickLandsHalfASecondIntoTheNextSecond) {
    struct Case {
        int into, delay;
    };
    const Case cases[] = {
        {0, 500},                  // start-up at a second's edge: this second's middle
        {299, 201},                // still far enough from this second's middle
        {300, 1200}, {499, 1001},  // a tick 1 ms early does not tick again 1 ms later
        {500, 1000}, {502, 998},   // the usual: a tick a little late
        {999, 501},
    };
    for (const Case& c : cases) EXPECT_EQ(DelayToNextTick(c.into), c.delay) << c.into;
    // Second by second, from any phase, one tick per wall-clock second and none skipped.
    for (int phase = 0; phase < 1000; ++phase) {
        long long now = phase;
        long long lastSecond = -1;
        for (int tick = 0; tick < 5; ++tick) {
            now += DelayToNextTick(static_cast<int>(now % 1000));
            const long long second = now / 1000;
            ASSERT_EQ(now % 1000, 500) << phase;
            if (lastSecond >= 0) {
                ASSERT_EQ(second, lastSecond + 1) << phase;
            }
            lastSecond = second;
        }
    }
}

}  // namespace
}  // namespace kelvaro
