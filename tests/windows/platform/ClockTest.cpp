/*
 * Checks that WindowsClock gives local wall time: its reading, decoded into calendar fields, must
 * match the date and minute of GetLocalTime and lie between a reading taken just before and one
 * just after.
 */
#include "platform/windows/WindowsClock.h"

#include "core/time/DateTime.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace kelvaro {
namespace {

// The clock is read between two readings of the system's local time.
TEST(WindowsClock, GivesTheLocalWallTime) {
    SYSTEMTIME before{}, after{};
    GetLocalTime(&before);
    const CivilDateTime now = decodeDateTime(WindowsClock().now());
    GetLocalTime(&after);
    // A minute turning over, e.g. 10:59:59.990 before and 11:00:00.010 after, would break the
    // field-by-field match, so the test is skipped instead of failed.
    if (before.wMinute != after.wMinute) GTEST_SKIP() << "a minute turned over meanwhile";
    EXPECT_EQ(now.year, before.wYear);
    EXPECT_EQ(now.month, before.wMonth);
    EXPECT_EQ(now.day, before.wDay);
    EXPECT_EQ(now.hour, before.wHour);
    EXPECT_EQ(now.minute, before.wMinute);
    EXPECT_GE(now.second * 1000 + now.millisecond, before.wSecond * 1000 + before.wMilliseconds);
    EXPECT_LE(now.second * 1000 + now.millisecond, after.wSecond * 1000 + after.wMilliseconds);
}

}  // namespace
}  // namespace kelvaro
