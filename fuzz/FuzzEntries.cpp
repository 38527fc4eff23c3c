/*
 * Fuzz entry points that each take raw bytes, drive one of the settings codecs and throw
 * FuzzFailure through check when a stated property does not hold. iniDocument splits its input at
 * NUL bytes into a document and an optional section, key and value. It notes six watched keys,
 * sets the one key, then parses the written text again and compares. The other entries check round
 * trips: scrambling and unscrambling, time, date and moment text, and integer text.
 */
#include "FuzzEntries.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/config/IniDocument.h"
#include "core/config/Scramble.h"
#include "core/shared/AsciiText.h"
#include "core/shared/IntegerText.h"
#include "core/time/TimeText.h"

namespace kelvaro::fuzz {

namespace {

// The property's wording goes to FuzzFailure, so a failure names the rule that broke.
void check(bool holds, const char* property) {
    if (!holds) throw FuzzFailure(property);
}

// Splits at NUL bytes: the document first, then the section, key and value to set.
std::vector<std::string_view> fields(std::string_view input) {
    // Example: "a\0b" gives {"a", "b"}, "a\0" gives {"a", ""} and an input with no NUL gives one
    // part. So parts[0] always exists, even for empty input.
    std::vector<std::string_view> parts;
    while (true) {
        const auto at = input.find('\0');
        parts.push_back(input.substr(0, at));
        if (at == std::string_view::npos) return parts;
        input.remove_prefix(at + 1);
    }
}

std::string_view field(const std::vector<std::string_view>& parts, std::size_t i,
                       std::string_view fallback) {
    // Absent fields fall back, so an input with no NUL still writes TaskMode=1 into Task1.
    return i < parts.size() ? parts[i] : fallback;
}

struct KeyName {
    std::string_view section;
    std::string_view key;
};

// Read before and after the write to show that setting one key leaves the rest alone.
constexpr std::array<KeyName, 6> kWatchedKeys = {{{"System", "HotKeyValue"},
                                                  {"System", "PleaseAR"},
                                                  {"Task1", "TaskMode"},
                                                  {"Task1", "MSGText"},
                                                  {"Task2", "RunState"},
                                                  {"Task2", "FilePath1"}}};

// An absent key is skipped. A value that parses as a number must print and parse back to the same
// number.
void checkIntegerValue(const std::optional<std::string>& text) {
    if (!text) return;
    if (const auto number = parseInteger(*text)) {
        check(parseInteger(std::to_string(*number)) == number,
              "a stored integer reads back as itself");
    }
}

}  // namespace

void iniDocument(std::string_view input) {
    const auto parts = fields(input);
    const std::string_view text = parts[0];
    IniDocument document(text);
    // The parsed text may differ from the input only when the document reports lines it cut.
    check(document.text() == text || !document.cutLines().empty(),
          "an unchanged document keeps every byte of lines it did not cut");

    std::array<std::optional<std::string>, kWatchedKeys.size()> before;
    for (std::size_t i = 0; i < kWatchedKeys.size(); ++i) {
        before[i] = document.value(kWatchedKeys[i].section, kWatchedKeys[i].key);
        checkIntegerValue(before[i]);
    }

    const std::string_view section = field(parts, 1, "Task1");
    const std::string_view key = field(parts, 2, "TaskMode");
    const std::string_view value = field(parts, 3, "1");
    // Names and values the document refuses to store, or values longer than kLongestValue, end the
    // run here, since the properties below are claimed only for storable input.
    if (!IniDocument::isStorableName(section) || !IniDocument::isStorableName(key) ||
        !IniDocument::isStorableValue(value) || value.size() > IniDocument::kLongestValue)
        return;
    document.set(section, key, value);
    // Compared with the trimmed value: blanks around a value are not read back.
    check(document.value(section, key) == trimBlanks(value), "a written value reads back");

    // Parsing the written text must reproduce it byte for byte, and the new value must still be
    // there.
    const IniDocument reread(document.text());
    check(reread.text() == document.text(), "a written document parses to the same text");
    check(reread.value(section, key) == trimBlanks(value), "a written value survives a reload");
    for (std::size_t i = 0; i < kWatchedKeys.size(); ++i) {
        // The key just written is skipped, matched regardless of case as the document matches
        // names.
        if (sameIgnoringCase(kWatchedKeys[i].section, section) &&
            sameIgnoringCase(kWatchedKeys[i].key, key))
            continue;
        check(reread.value(kWatchedKeys[i].section, kWatchedKeys[i].key) == before[i],
              "writing one key leaves the others as they were");
    }
}

void scramble(std::string_view input) {
    const std::string stored = ScrambleText(input);
    check(stored.size() == 2 * input.size(), "two characters per byte");
    check(stored.find_first_not_of("0123456789ABCDEF") == std::string::npos,
          "scrambled text is upper-case hexadecimal");
    check(UnscrambleText(stored) == input, "unscrambling gives the value back");

    // Reading stops at the first pair that is no number: what was read scrambles back to a
    // prefix of the stored text (its digits in upper case).
    const std::string plain = UnscrambleText(input);
    check(plain.size() <= input.size() / 2, "at most one byte per pair");
    const std::string again = ScrambleText(plain);
    // again holds two characters per byte of plain, so it is never longer than input and input[i]
    // stays in range. Example: "4a7z" reads the pair "4a", stops at "7z", and "4A" must match the
    // input with a to f upper-cased.
    for (std::size_t i = 0; i < again.size(); ++i) {
        const char c = input[i];
        const char upper = c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c;
        check(again[i] == upper, "a read value is the stored text's prefix");
    }
}

void timeText(std::string_view input) {
    const auto time = parseTime(input);
    if (!time) return;
    // A time is a fraction of one day, from 0 up to but not including 1.
    check(*time >= 0 && *time < 1, "a time lies within one day");
    const std::string text = formatTime(*time);
    check(text.size() == 8, "a time renders as hh:mm:ss");
    check(parseTime(text) == time, "a rendered time parses back");
}

void dateText(std::string_view input) {
    const auto date = parseDate(input);
    if (!date) return;
    // dateOf must leave a parsed date unchanged, so a date carries no fraction of a day.
    check(dateOf(*date) == *date, "a date has no time of day");
    check(parseDate(formatDate(*date)) == date, "a rendered date parses back");
}

void dateTimeText(std::string_view input) {
    const auto moment = parseDateTime(input);
    if (!moment) return;
    const auto again = parseDateTime(formatDateTime(*moment));
    // again may be empty; the moments are compared as milliseconds.
    check(again && toMilliseconds(*again) == toMilliseconds(*moment),
          "a rendered moment parses back");
}

void integerText(std::string_view input) {
    const auto number = parseInteger(input);
    if (number) {
        check(parseInteger(std::to_string(*number)) == number, "a number reads back as itself");
    }
    // The whole input is also checked as if it were a stored key's text.
    checkIntegerValue(std::string(input));
}

}  // namespace kelvaro::fuzz
