/*
 * Turns the POSIX locale variables into an ordered preference list, then picks the first entry
 * that is the source language or has a shipped catalogue, the exact locale before the bare
 * language.
 */
#include "translation/LanguageChoice.h"

#include <algorithm>

namespace kelvaro {

namespace {

// "en_US.UTF-8@euro" is "en_US".
std::string withoutEncoding(const std::string& locale) {
    return locale.substr(0, locale.find_first_of(".@"));
}

bool isCLocale(const std::string& locale) {
    return locale == "C" || locale == "POSIX";
}

bool isSourceLanguage(const std::string& locale) {
    // A prefix test: "zh", "zh_CN" and "zh_TW" all count as the source text.
    return isCLocale(locale) || locale.rfind("zh", 0) == 0;
}

bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

std::vector<std::string> split(const std::string& list, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Empty parts are dropped, so "de::fr:" gives "de" and "fr"; start <= size lets the last part
    // be taken.
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(separator, start), list.size());
        if (end > start) parts.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

}  // namespace

std::vector<std::string> PreferredLanguages(const std::string& language, const std::string& lcAll,
                                            const std::string& lcMessages, const std::string& lang) {
    std::string locale = !lcAll.empty() ? lcAll : !lcMessages.empty() ? lcMessages : lang;
    std::vector<std::string> preferred;
    // LANG=C with LANGUAGE=de gives just "C", so ChooseCatalogue returns the texts as written.
    if (!locale.empty() && !isCLocale(withoutEncoding(locale))) preferred = split(language, ':');
    if (!locale.empty()) preferred.push_back(locale);
    return preferred;
}

std::string ChooseCatalogue(const std::vector<std::string>& preferred,
                            const std::vector<std::string>& shipped) {
    for (const std::string& each : preferred) {
        const std::string locale = withoutEncoding(each);
        if (locale.empty()) continue;
        if (isSourceLanguage(locale)) return "";
        if (contains(shipped, locale)) return locale;
        // With no exact match, "de_CH" falls back to a shipped "de".
        const std::string language = locale.substr(0, locale.find('_'));
        if (contains(shipped, language)) return language;
    }
    // No locale set at all keeps the source texts; a set but unmatched one gets English.
    return preferred.empty() ? "" : kFallbackLanguage;
}

std::string CataloguePath(const std::string& localeFolder, const std::string& language) {
    return localeFolder + "/" + language + "/LC_MESSAGES/kelvaro.mo";
}

}  // namespace kelvaro
