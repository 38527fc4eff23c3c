/*
 * Checks minuteTextOnLeaving with a minimum of 1: text that reads as an int outside the range
 * becomes the nearer bound, so 0 becomes 1 and +80 becomes 59, while in-range, blank, partly
 * numeric and too-large text is returned exactly as typed, so 05 stays 05.
 */
#include "core/settings/MinuteText.h"

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

TEST(MinuteText, OnlyANumberOutsideTheRangeChangesWhenTheBoxIsLeft) {
    struct Case {
        const char* typed;
        int maximum;
        const char* after;
    };
    const Case cases[] = {
        {"0", 59, "1"},       {"-7", 59, "1"},     {"60", 59, "59"},   {"123", 59, "59"},
        {"250", 99, "99"},    {"99", 99, "99"},    {"1", 59, "1"},     {"05", 59, "05"},
        {"+5", 59, "+5"},     {"+80", 59, "59"},   {"", 59, ""},       {"-", 59, "-"},
        {"5-", 59, "5-"},     {"+-5", 59, "+-5"},  {"a", 59, "a"},
        // Too large for an int: no number, as the box itself reads it.
        {"99999999999", 59, "99999999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(minuteTextOnLeaving(c.typed, 1, c.maximum), c.after);
    }
}

}  // namespace
}  // namespace kelvaro
