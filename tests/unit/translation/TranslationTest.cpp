// The catalogue reader, the choice of language and the placeholders.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>

#include "translation/LanguageChoice.h"
#include "translation/Translation.h"

namespace kelvaro {
namespace {

// A .mo file as msgfmt lays it out: header, the two string tables, then the strings.
std::string moFile(const std::map<std::string, std::string>& entries) {
    // Appends a 32-bit value in little-endian byte order.
    auto word = [](std::string& out, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
    };
    const auto count = static_cast<std::uint32_t>(entries.size());
    // The header is seven 4-byte words, 28 bytes, so the source table starts at 28. Each table
    // entry is 8 bytes, a length and an offset, so the translation table follows after 8 bytes per
    // entry.
    const std::uint32_t sources = 28, translations = sources + 8 * count;
    std::string head, tables, strings;
    // The strings begin right after both tables, and at tracks each string's offset from there.
    std::uint32_t at = translations + 8 * count;
    std::string sourceTable, translationTable;
    // std::map walks the entries sorted by source bytes, so the source table comes out in sorted
    // order.
    for (const auto& [source, translation] : entries) {
        word(sourceTable, static_cast<std::uint32_t>(source.size()));
        word(sourceTable, at);
        // Each string is followed by a NUL that its stored length leaves out, which is why the
        // offset advances by size plus one.
        strings += source + '\0';
        at += static_cast<std::uint32_t>(source.size() + 1);
    }
    for (const auto& [source, translation] : entries) {
        word(translationTable, static_cast<std::uint32_t>(translation.size()));
        word(translationTable, at);
        strings += translation + '\0';
        at += static_cast<std::uint32_t>(translation.size() + 1);
    }
    // The header words are the magic number, revision 0, the entry count, the two table offsets
    // and a hash table of size 0 at offset 0.
    for (std::uint32_t value : {0x950412deu, 0u, count, sources, translations, 0u, 0u})
        word(head, value);
    return head + sourceTable + translationTable + strings;
}

TEST(MessageCatalogue, ReadsWhatMsgfmtWritesAndSkipsTheHeader) {
    const auto catalogue = MessageCatalogue::parse(
        moFile({{"", "Content-Type: text/plain; charset=UTF-8\n"}, {"启动", "Start"}, {"停止", "Stop"}}));
    ASSERT_TRUE(catalogue);
    EXPECT_EQ(catalogue->size(), 2u);
    EXPECT_EQ(*catalogue->find("启动"), "Start");
    EXPECT_EQ(catalogue->find("注销"), nullptr);
}

TEST(MessageCatalogue, AnythingMalformedReadsAsNothing) {
    const std::string good = moFile({{"启动", "Start"}});
    const std::string cases[] = {
        "",
        "not a catalogue at all",
        good.substr(0, 12),                     // cut in the header
        good.substr(0, good.size() - 4),        // cut in the strings
        std::string(4, '\xff') + good.substr(4),  // wrong magic
    };
    // Empty input, a wrong magic number and input cut short anywhere must all fail to parse rather
    // than yield a partial catalogue.
    for (const std::string& bytes : cases) EXPECT_FALSE(MessageCatalogue::parse(bytes));
    std::string offsetOutside = good;
    // Byte 32 is the low byte of the first source offset, which is 44. Setting it to 0x7f makes
    // the offset 127, beyond the 57-byte file.
    offsetOutside[32] = '\x7f';  // the first source's offset far beyond the end
    EXPECT_FALSE(MessageCatalogue::parse(offsetOutside));
}

// trf fills %n with the n-th argument wherever the translation puts it. With an empty catalogue
// installed, tr and trf fall back to the source text.
TEST(Translation, TrGivesTheTranslationOrTheSourceAndTrfFillsPlaceholdersInTheirOrder) {
    installCatalogue(*MessageCatalogue::parse(
        moFile({{"启动", "Start"}, {"%1：%2", "%2 (%1)"}, {"%1已经启动", "%1 is already started"}})));
    EXPECT_EQ(tr("启动"), "Start");
    EXPECT_EQ(tr("注销"), "注销");
    EXPECT_EQ(trf("%1：%2", {"任务一", "关机"}), "关机 (任务一)");
    EXPECT_EQ(trf("%1已经启动", {"Task 1"}), "Task 1 is already started");
    installCatalogue({});
    EXPECT_EQ(tr("启动"), "启动");
    EXPECT_EQ(trf("%1已经启动", {"任务一"}), "任务一已经启动");
}

// msgfmt keys a text with a context as the context, "\x04", the text.
TEST(Translation, TrcTellsTheSameTextInTwoContextsApart) {
    // The contextual entry's key is the context joined to the text by \x04. A plain tr("关机")
    // therefore still finds only the entry without a context.
    installCatalogue(*MessageCatalogue::parse(
        moFile({{"关机", "Power off"}, {std::string("action\x04关机"), "power off"}})));
    EXPECT_EQ(tr("关机"), "Power off");
    EXPECT_EQ(trc("action", "关机"), "power off");
    // A matching text under another context, or another text under the same context, falls back to
    // the source, never to the uncontextual translation.
    EXPECT_EQ(trc("task state", "关机"), "关机");
    EXPECT_EQ(trc("action", "重启"), "重启");
    installCatalogue({});
    EXPECT_EQ(trc("action", "关机"), "关机");
}

// Only %1 to %n with a matching argument are replaced. A %3 without a third argument, a doubled %%
// and a lone % at the end stay as written.
TEST(Translation, SubstituteLeavesEveryOtherPercentAlone) {
    EXPECT_EQ(substitute("低于 %1%", {"10"}), "低于 10%");
    EXPECT_EQ(substitute("%3 %1 %%", {"a", "b"}), "%3 a %%");
    EXPECT_EQ(substitute("%1%2", {"x", "y"}), "xy");
    EXPECT_EQ(substitute("100%", {}), "100%");
}

// An empty expected value means no catalogue is chosen and the source text is shown. LC_ALL, then
// LC_MESSAGES, then LANG picks the locale. LANGUAGE's list counts only when that locale is not C
// or POSIX, and a language without a shipped catalogue falls back to English.
TEST(LanguageChoice, TheLocaleDecidesChineseAndCAsWrittenOtherwiseEnglish) {
    const std::vector<std::string> shipped{"en", "de"};
    struct Case {
        const char *language, *lcAll, *lcMessages, *lang, *expected;
    };
    const Case cases[] = {
        {"", "", "", "zh_CN.UTF-8", ""},
        {"", "", "", "zh_TW.UTF-8", ""},
        {"", "", "", "C.UTF-8", ""},
        {"", "", "", "POSIX", ""},
        {"", "", "", "", ""},                       // nothing set: the C locale
        {"", "", "", "en_US.UTF-8", "en"},
        {"", "", "", "de_CH.UTF-8", "de"},
        {"", "", "", "fr_FR.UTF-8", "en"},          // no catalogue: English
        {"", "zh_CN.UTF-8", "", "en_US.UTF-8", ""},  // LC_ALL counts first
        {"", "", "en_GB.UTF-8", "zh_CN.UTF-8", "en"},
        {"de:en", "", "", "fr_FR.UTF-8", "de"},     // LANGUAGE before the locale
        {"de:en", "", "", "C", ""},                 // ... but not in the C locale
        {"zh_CN:en", "", "", "en_US.UTF-8", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + "|" + c.lcAll + "|" + c.lcMessages + "|" + c.lang);
        // PreferredLanguages builds the ordered list from the four variables, and ChooseCatalogue
        // picks from it among the shipped catalogues.
        EXPECT_EQ(ChooseCatalogue(PreferredLanguages(c.language, c.lcAll, c.lcMessages, c.lang),
                                  shipped),
                  c.expected);
    }
}

}  // namespace
}  // namespace kelvaro
