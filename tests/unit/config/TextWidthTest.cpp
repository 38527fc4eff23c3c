/*
 * Tests displayWidth, cutToDisplayWidth and isValidUtf8 on UTF-8 byte strings. A well-formed ASCII
 * character counts one column and any other well-formed character counts two. Each byte of a
 * malformed sequence counts two on its own. Cutting keeps only whole characters whose total width
 * fits within the limit.
 */
#include "core/shared/TextWidth.h"

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

struct WidthCase {
    const char* name;
    std::string text;
    int width;
    std::string cut;  // the text cut to 5
};

class TextWidth : public testing::TestWithParam<WidthCase> {};

TEST_P(TextWidth, CountsAsciiOneAndOtherCharactersTwoAndCutsWholeCharacters) {
    const WidthCase& c = GetParam();
    EXPECT_EQ(displayWidth(c.text), c.width);
    EXPECT_EQ(cutToDisplayWidth(c.text, 5), c.cut);
}

// In the malformed cases every byte counts as a wide character. Three stray bytes give width 6 and
// cut to two bytes, or 4 columns. "ab" plus a truncated run gives 1+1+2+2, and cutting to 5 keeps
// "ab" and one byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextWidth,
    testing::Values(WidthCase{"Empty", "", 0, ""}, WidthCase{"Ascii", "abcdefg", 7, "abcde"},
                    WidthCase{"Chinese", "关机提示", 8, "关机"},
                    WidthCase{"MixedStopsBeforeAWideCharacter", "ab关机", 6, "ab关"},
                    WidthCase{"MixedFillsExactly", "a关机", 5, "a关机"},
                    WidthCase{"FourByteCharacter", "\xF0\x9F\x94\x94xyz", 5, "\xF0\x9F\x94\x94xyz"},
                    WidthCase{"StrayContinuationBytes", "\x80\x80\x80", 6, "\x80\x80"},
                    WidthCase{"TruncatedSequence", "ab\xE5\x85", 6, "ab\xE5"},
                    WidthCase{"OverlongAndSurrogate", "\xC0\xAF\xED\xA0\x80", 10, "\xC0\xAF"}),
    [](const auto& info) { return std::string(info.param.name); });

// A wide character never fits in one column, and a width of zero or below gives an empty string.
TEST(TextWidthCut, WidthsAtAndBelowZero) {
    EXPECT_EQ(cutToDisplayWidth("关机", 1), "");
    EXPECT_EQ(cutToDisplayWidth("abc", 0), "");
    EXPECT_EQ(cutToDisplayWidth("abc", -3), "");
}

struct Utf8Case {
    const char* name;
    std::string text;
    bool valid;
};

class ValidUtf8 : public testing::TestWithParam<Utf8Case> {};

TEST_P(ValidUtf8, AcceptsOnlyWellFormedCharacters) {
    EXPECT_EQ(isValidUtf8(GetParam().text), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ValidUtf8,
    testing::Values(Utf8Case{"Empty", "", true}, Utf8Case{"Ascii", "C:\\a.wav", true},
                    Utf8Case{"Chinese", "关机提示", true},
                    Utf8Case{"FourByte", "\xF0\x9F\x94\x94", true},
                    Utf8Case{"GbkText", "\xD6\xD0\xCE\xC4", false},
                    Utf8Case{"StrayContinuation", "a\x80", false},
                    Utf8Case{"Truncated", "ab\xE5\x85", false},
                    Utf8Case{"Overlong", "\xC0\xAF", false},
                    Utf8Case{"Surrogate", "\xED\xA0\x80", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvaro
