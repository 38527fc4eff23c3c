/*
 * Checks ScrambleText and UnscrambleText. Each byte becomes two upper-case hex digits, mixed with
 * a key whose position starts over at each value and after every eight bytes. Unscrambling accepts
 * either digit case, stops at the first pair that is not two hex digits, and ignores a trailing
 * odd digit. A round trip keeps every byte value.
 */
#include "core/config/Scramble.h"

#include <gtest/gtest.h>

#include <cctype>

namespace kelvaro {
namespace {

// Returns true for an empty string; lower-case hex letters fail it.
bool isUpperHex(const std::string& text) {
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'A' || c > 'F')) return false;
    }
    return true;
}

TEST(Scramble, TwoUpperCaseHexDigitsPerByteWithTheKeyRestartingEveryEightBytes) {
    EXPECT_EQ(ScrambleText(""), "");
    const std::string one = ScrambleText("A");
    EXPECT_EQ(one.size(), 2u);
    EXPECT_TRUE(isUpperHex(one)) << one;

    const std::string nine = ScrambleText("AAAAAAAAA");
    ASSERT_EQ(nine.size(), 18u);
    EXPECT_EQ(nine.substr(16, 2), one) << "the ninth byte reuses key byte 0";
    EXPECT_NE(nine.substr(2, 2), one) << "the key is more than one byte";
    EXPECT_EQ(ScrambleText("AB").substr(0, 2), one) << "every value starts at key byte 0";
}

struct UnscrambleCase {
    const char* name;
    std::string stored;
    std::string expected;
};

class Unscramble : public testing::TestWithParam<UnscrambleCase> {};

TEST_P(Unscramble, DecodesUpToTheFirstPairThatIsNoNumber) {
    EXPECT_EQ(UnscrambleText(GetParam().stored), GetParam().expected);
}

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// HalfBadPair keeps three digits and adds a blank. The second pair then holds one digit and a
// space, so decoding stops after the first byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, Unscramble,
    testing::Values(
        UnscrambleCase{"Empty", "", ""}, UnscrambleCase{"NotHex", "zz", ""},
        UnscrambleCase{"OddLengthIgnoresTheLastCharacter", ScrambleText("AB") + "7", "AB"},
        UnscrambleCase{"LowerCaseDigits", lower(ScrambleText("路径/x")), "路径/x"},
        UnscrambleCase{"CutAtABadPair", ScrambleText("A") + "G1" + ScrambleText("C"), "A"},
        UnscrambleCase{"HalfBadPair", ScrambleText("AB").substr(0, 3) + " ", "A"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Scramble, RoundTripKeepsEveryByte) {
    std::string all;
    // All 256 byte values, including zero and bytes that are not valid UTF-8, must survive the
    // round trip.
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    for (const std::string& plain :
         {std::string(), std::string("x"), std::string("/home/用户/声音 提示.wav"), all}) {
        EXPECT_EQ(UnscrambleText(ScrambleText(plain)), plain);
    }
}

}  // namespace
}  // namespace kelvaro
