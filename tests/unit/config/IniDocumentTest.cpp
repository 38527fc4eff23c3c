/*
 * Pins down how IniDocument reads, writes and keeps lines, along with the parseInteger helper.
 * Reading ignores case in names, trims blanks around names and values, and lets the first
 * duplicate key or section win. Lines may end in LF, CR-LF or a lone CR. Writing through set or
 * addSection touches only the affected line or appends new ones, keeping comments, unknown lines,
 * the byte order mark and each line's own break. Overlong lines are cut on reading and named by
 * cutLines, and isStorableName and isStorableValue tell what set can store without breaking the
 * structure.
 */
#include "core/config/IniDocument.h"
#include "core/shared/IntegerText.h"

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

// A nullopt in expected means the key is absent, which is not the same as an empty value.
struct ReadCase {
    const char* name;
    const char* text;
    const char* section;
    const char* key;
    std::optional<std::string> expected;
};

class IniRead : public testing::TestWithParam<ReadCase> {};

TEST_P(IniRead, FindsTheValueAsWindowsProfileFilesDo) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(IniDocument(c.text).value(c.section, c.key), c.expected);
}

const std::string kBom = "\xEF\xBB\xBF";

// A second header spelled [s] is not merged into [S], so its b is never found. A key belongs to
// the nearest header above it, even when the section it seems to follow is empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniRead,
    testing::Values(
        ReadCase{"NamesIgnoreCase", "[system]\nHOTKEY=2\n", "System", "HotKey", "2"},
        ReadCase{"BlanksTrimmed", "[ Task1 ]\n \t RunOption  =  5 \t\n", "Task1", "RunOption", "5"},
        ReadCase{"EmptyValue", "[S]\nk=\n", "S", "k", ""},
        ReadCase{"EqualsInValue", "[S]\nk=a=b\n", "S", "k", "a=b"},
        ReadCase{"FirstDuplicateKeyWins", "[S]\nk=1\nK=2\n", "S", "k", "1"},
        ReadCase{"FirstDuplicateSectionWins", "[S]\na=1\n[s]\nb=2\n", "S", "b", std::nullopt},
        ReadCase{"ByteOrderMarkSkipped", "\xEF\xBB\xBF[S]\nk=v\n", "S", "k", "v"},
        ReadCase{"CrLf", "[S]\r\nk=v\r\nm=w\r\n", "S", "k", "v"},
        // Lines ended by a lone CR, as old Mac editors save them.
        ReadCase{"CrOnly", "[S]\rk=v\rm=w\r", "S", "m", "w"},
        ReadCase{"CrOnlyWithoutEnd", "[A]\rx=1\r[S]\rk=v", "S", "k", "v"},
        ReadCase{"NoTrailingNewline", "[S]\nk=v", "S", "k", "v"},
        ReadCase{"KeyBeforeAnySectionIgnored", "k=v\n[S]\n", "S", "k", std::nullopt},
        ReadCase{"CommentIsNoKey", "[S]\n;k=v\n#k=w\n", "S", "k", std::nullopt},
        ReadCase{"KeyOfNextSectionNotSeen", "[A]\n[B]\nk=1\n", "A", "k", std::nullopt},
        ReadCase{"MissingSection", "[A]\nk=1\n", "B", "k", std::nullopt},
        ReadCase{"EmptyFile", "", "S", "k", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct WriteCase {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

class IniWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(IniWrite, ChangesOnlyTheKeysLine) {
    const WriteCase& c = GetParam();
    IniDocument document(c.before);
    document.set(c.section, c.key, c.value);
    EXPECT_EQ(document.text(), c.after);
    // Besides the exact text, the value must read back through a fresh parse, so set and value
    // agree on case and trimming.
    EXPECT_EQ(IniDocument(document.text()).value(c.section, c.key), c.value);
}

// A replaced line is rewritten as the stored key spelling, '=' and the new value, losing its old
// blanks and trailing text. A new key goes right after the section's last key line, ahead of
// trailing comments and blank lines. A missing section is appended after one blank line, and an
// unterminated last line gets its break first.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniWrite,
    testing::Values(
        WriteCase{"CreatesFromNothing", "", "System", "DataFileCreate", "Success!",
                  "[System]\nDataFileCreate=Success!\n"},
        WriteCase{"ReplacesKeepingCommentsUnknownKeysAndOrder",
                  "; mine\n[S]\nx=1\n  K = old ; c\n# note\nunknown line\ny=2\n", "S", "k", "new",
                  "; mine\n[S]\nx=1\nK=new\n# note\nunknown line\ny=2\n"},
        WriteCase{"AddsAfterTheSectionsLastKey", "[S]\na=1\n; tail\n\n[T]\nb=2\n", "S", "c", "3",
                  "[S]\na=1\nc=3\n; tail\n\n[T]\nb=2\n"},
        WriteCase{"AddsToAnEmptySection", "[S]\n[T]\n", "S", "k", "v", "[S]\nk=v\n[T]\n"},
        WriteCase{"AppendsAMissingSection", "[A]\na=1\n", "B", "k", "v", "[A]\na=1\n\n[B]\nk=v\n"},
        WriteCase{"NoTrailingNewline", "[S]\na=1", "S", "b", "2", "[S]\na=1\nb=2\n"},
        WriteCase{"NoTrailingNewlineNewSection", "[S]\na=1", "T", "b", "2",
                  "[S]\na=1\n\n[T]\nb=2\n"},
        WriteCase{"KeepsCrLf", "[S]\r\na=1\r\n", "S", "b", "2", "[S]\r\na=1\r\nb=2\r\n"},
        WriteCase{"ReplacesInCrLf", "[S]\r\na=1\r\nb=2", "S", "A", "9", "[S]\r\na=9\r\nb=2"},
        WriteCase{"KeepsCrOnly", "[S]\ra=1\r", "S", "b", "2", "[S]\ra=1\rb=2\r"},
        WriteCase{"KeepsMixedBreaksOfOtherLines", "[S]\r\na=1\r\rb=2\n", "S", "b", "3",
                  "[S]\r\na=1\r\rb=3\n"},
        WriteCase{"KeepsByteOrderMark", kBom + "[S]\na=1\n", "s", "a", "2", kBom + "[S]\na=2\n"},
        WriteCase{"WritesTheFirstDuplicate", "[S]\nb=1\n[S]\nb=2\n", "S", "b", "3",
                  "[S]\nb=3\n[S]\nb=2\n"},
        WriteCase{"KeepsTheStoredSpellingOfTheName", "[system]\nHOTKEY=1\n", "System", "HotKey",
                  "2", "[system]\nHOTKEY=2\n"},
        WriteCase{"EmptyValue", "[S]\nk=v\n", "S", "k", "", "[S]\nk=\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// entries returns trimmed pairs and skips comments. addSection finds sections without regard to
// case and then returns false with the text unchanged. Otherwise it appends the header with no
// blank line before it, ending an unterminated last line first.
TEST(IniSections, ListAndAddSectionsWithoutTouchingOtherLines) {
    struct Case {
        const char* text;
        const char* section;
        std::vector<std::pair<std::string, std::string>> entries;
        bool added;
        const char* afterAdding;
    };
    const Case cases[] = {
        {"", "A", {}, true, "[A]\n"},
        {"[a]\nx = 1\n; note\ny=2", "A", {{"x", "1"}, {"y", "2"}}, false,
         "[a]\nx = 1\n; note\ny=2"},
        {"[B]\nx=1", "A", {}, true, "[B]\nx=1\n[A]\n"},
        {"[B]\r\nx=1\r\n", "A", {}, true, "[B]\r\nx=1\r\n[A]\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        IniDocument document(c.text);
        EXPECT_EQ(document.entries(c.section), c.entries);
        EXPECT_EQ(document.addSection(c.section), c.added);
        EXPECT_EQ(document.text(), c.afterAdding);
    }
}

// A text without a line break yet takes the system's; one with a line break keeps its own.
TEST(IniLineBreaks, ANewTextTakesTheGivenLineBreakAndAnOldOneKeepsItsOwn) {
    struct Case {
        const char* text;
        const char* newLineBreak;
        const char* written;
    };
    // A text has a line break only once it contains one. The bare "[System]" still takes the given
    // break, while a text already using LF keeps LF even when CR-LF is given.
    const Case cases[] = {
        {"", "\r\n", "[System]\r\nDataFileCreate=Success!\r\n"},
        {"", "\n", "[System]\nDataFileCreate=Success!\n"},
        {"[System]", "\r\n", "[System]\r\nDataFileCreate=Success!\r\n"},
        {"[System]\nA=1\n", "\r\n", "[System]\nA=1\nDataFileCreate=Success!\n"},
        {"[System]\r\nA=1\r\n", "\n", "[System]\r\nA=1\r\nDataFileCreate=Success!\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        IniDocument document(c.text, c.newLineBreak);
        document.set("System", "DataFileCreate", "Success!");
        EXPECT_EQ(document.text(), c.written);
    }
}

// A damaged file may hold megabytes in one line: what is kept of a line is bounded, without
// splitting a character, and the cut lines are named so that the user can be told.
TEST(IniLongLines, AreKeptCutToTheLongestValue) {
    // kLongestValue counts bytes, and the cut backs off to the last whole UTF-8 character. With
    // most-1 letters followed by a three-byte character, only the letters remain.
    const std::size_t most = IniDocument::kLongestValue;
    const std::string huge(1 << 20, '7');
    const std::string chinese = std::string(most - 1, 'a') + "时间";  // a character across the bound
    IniDocument document("[Task1]\r\nTaskMode1Time=" + huge + "\r\nRunOption=6\r\n" +
                         std::string(most + 10, ';') + "\r\n[Task2]\r\nMSGText=" + chinese +
                         "\r\nFilePath1=" + std::string(most, 'F') + "\r\n");
    EXPECT_EQ(document.value("Task1", "TaskMode1Time"), std::string(most, '7'));
    EXPECT_EQ(document.value("Task1", "RunOption"), "6");
    EXPECT_EQ(document.value("Task2", "MSGText"), std::string(most - 1, 'a'));
    EXPECT_EQ(document.value("Task2", "FilePath1"), std::string(most, 'F'));  // not longer: kept
    // A cut line is named by section and key, or by the section alone when the line holds no key,
    // as with the overlong comment run.
    EXPECT_EQ(document.cutLines(),
              (std::vector<std::string>{"[Task1] TaskMode1Time", "[Task1]", "[Task2] MSGText"}));
    // The other lines stay as they were when the file is written again.
    document.set("Task1", "RunState", "1");
    EXPECT_NE(document.text().find("RunOption=6\r\nRunState=1\r\n"), std::string::npos);
    // The rewritten text holds the values as cut, so parsing it again reports nothing cut.
    EXPECT_TRUE(IniDocument(document.text()).cutLines().empty());
    // A value of exactly kLongestValue bytes is not cut, even on a last line without a break.
    EXPECT_TRUE(IniDocument("[S]\r\nk=" + std::string(most, 'x')).cutLines().empty());
}

TEST(IniStorable, RefusesWhatWouldSplitOrMisplaceAnEntry) {
    for (const char* name : {"Task1", "FilePath12", "DataFileCreate"}) {
        EXPECT_TRUE(IniDocument::isStorableName(name)) << name;
    }
    // Refused names are the empty one and any that would read back as something else: a leading
    // blank or ';', an '=', a bracketed header, or a line break. Values may hold '=', ';',
    // brackets and blanks, but not CR or LF.
    for (const char* name : {"", " k", "a=b", "[x]", "k\n[S]", ";k", "k\r"}) {
        EXPECT_FALSE(IniDocument::isStorableName(name)) << name;
    }
    EXPECT_TRUE(IniDocument::isStorableValue(" a=b;[c] "));
    EXPECT_FALSE(IniDocument::isStorableValue("1\n[System]\nHotKey=2"));
    EXPECT_FALSE(IniDocument::isStorableValue("1\r"));
}

struct IntegerCase {
    const char* text;
    std::optional<int> expected;
};

class IniInteger : public testing::TestWithParam<IntegerCase> {};

TEST_P(IniInteger, ParsesDecimalAndHexadecimalOrNothing) {
    EXPECT_EQ(parseInteger(GetParam().text), GetParam().expected) << GetParam().text;
}

// Blanks around the number are trimmed. A sign may come before a '$' or '0x' prefix but not after
// it, so "-$10" gives -16 while "$+1" fails. Hexadecimal reads as 32 bits and wraps, making
// $FFFFFFFF equal -1. Decimal text outside the int range gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniInteger,
    testing::Values(IntegerCase{"42", 42}, IntegerCase{" 7 ", 7}, IntegerCase{"-5", -5},
                    IntegerCase{"+5", 5}, IntegerCase{"$1F", 31}, IntegerCase{"$1f", 31},
                    IntegerCase{"0x1f", 31}, IntegerCase{"0X1F", 31}, IntegerCase{"-$10", -16},
                    IntegerCase{"2147483647", 2147483647},
                    IntegerCase{"-2147483648", -2147483647 - 1},
                    IntegerCase{"2147483648", std::nullopt}, IntegerCase{"$80000000", -2147483647 - 1},
                    IntegerCase{"$FFFFFFFF", -1}, IntegerCase{"0x-1", std::nullopt},
                    IntegerCase{"99999999999999999999999", std::nullopt},
                    IntegerCase{"12abc", std::nullopt}, IntegerCase{"5m", std::nullopt}, IntegerCase{"", std::nullopt},
                    IntegerCase{"abc", std::nullopt}, IntegerCase{"$", std::nullopt},
                    IntegerCase{"0x", std::nullopt}, IntegerCase{"--5", std::nullopt},
                    IntegerCase{"1 2", std::nullopt}, IntegerCase{"1.5", std::nullopt},
                    IntegerCase{"$+1", std::nullopt}));

}  // namespace
}  // namespace kelvaro
