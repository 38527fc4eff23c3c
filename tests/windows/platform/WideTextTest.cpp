/*
 * Checks UTF-8 to UTF-16 conversion in both directions, conversion of code page 936 text to UTF-8,
 * and that system error texts are never empty and carry no line feed.
 */
#include "platform/windows/WideText.h"

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

struct WideCase {
    const char* name;
    std::string utf8;
    std::wstring wide;
};

class WideText : public testing::TestWithParam<WideCase> {};

TEST_P(WideText, ConvertsBothWays) {
    EXPECT_EQ(toWide(GetParam().utf8), GetParam().wide);
    EXPECT_EQ(toUtf8(GetParam().wide), GetParam().utf8);
}

// The EmbeddedZero case is built with explicit lengths so the zero is inside the text, showing
// that conversion goes by size, not by terminator. BeyondTheBasicPlane takes four UTF-8 bytes and
// two UTF-16 units.
INSTANTIATE_TEST_SUITE_P(
    Texts, WideText,
    testing::Values(WideCase{"Empty", "", L""}, WideCase{"Ascii", "C:\\a b\\x.exe", L"C:\\a b\\x.exe"},
                    WideCase{"Chinese", "定时关机", L"\u5B9A\u65F6\u5173\u673A"},
                    WideCase{"BeyondTheBasicPlane", "\xF0\x9F\x94\x94", L"\xD83D\xDD14"},
                    WideCase{"EmbeddedZero", std::string("a\0b", 3), std::wstring(L"a\0b", 3)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CodePage, GbkBytesBecomeUtf8) {
    EXPECT_EQ(codePageToUtf8("\xD6\xD0\xCE\xC4 C:\\\xD2\xF4\xC0\xD6", 936), "中文 C:\\音乐");
    EXPECT_EQ(codePageToUtf8("plain", 936), "plain");
}

TEST(SystemErrorText, NeverEmptyAndWithoutLineBreak) {
    // Each of the three codes, the last far from common ones, must still yield one line of text.
    for (const unsigned long error : {2ul, 5ul, 0xFFFFFFF0ul}) {
        const std::string text = systemErrorText(error);
        EXPECT_FALSE(text.empty()) << error;
        EXPECT_EQ(text.find('\n'), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace kelvaro
