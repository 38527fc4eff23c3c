#include "translation/LanguageChoice.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "translation/Translation.h"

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
    return isCLocale(locale) || locale.rfind("zh", 0) == 0;
}

bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

std::vector<std::string> split(const std::string& list, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(separator, start), list.size());
        if (end > start) parts.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// The languages with a catalogue in any of the folders.
std::vector<std::string> shippedLanguages(const std::vector<std::string>& localeFolders) {
    std::vector<std::string> shipped;
    std::error_code error;
    for (const std::string& folder : localeFolders) {
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            const std::string language = entry.path().filename().string();
            if (std::filesystem::is_regular_file(CataloguePath(folder, language), error) &&
                !contains(shipped, language))
                shipped.push_back(language);
        }
    }
    return shipped;
}

std::optional<MessageCatalogue> readCatalogue(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return MessageCatalogue::parse(bytes);
}

}  // namespace

std::vector<std::string> PreferredLanguages(const std::string& language, const std::string& lcAll,
                                            const std::string& lcMessages, const std::string& lang) {
    std::string locale = !lcAll.empty() ? lcAll : !lcMessages.empty() ? lcMessages : lang;
    std::vector<std::string> preferred;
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
        const std::string language = locale.substr(0, locale.find('_'));
        if (contains(shipped, language)) return language;
    }
    return preferred.empty() ? "" : kFallbackLanguage;
}

std::string CataloguePath(const std::string& localeFolder, const std::string& language) {
    return localeFolder + "/" + language + "/LC_MESSAGES/kelvaro.mo";
}

std::string LanguageOption(const std::vector<std::string>& arguments) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--language" && i + 1 < arguments.size()) return arguments[i + 1];
        if (arguments[i].starts_with("--language=")) return arguments[i].substr(11);
    }
    return "";
}

std::string InstallPreferredCatalogue(const std::vector<std::string>& preferred,
                                      const std::vector<std::string>& localeFolders) {
    const std::string language = ChooseCatalogue(preferred, shippedLanguages(localeFolders));
    if (language.empty()) return "";
    for (const std::string& folder : localeFolders) {
        if (auto catalogue = readCatalogue(CataloguePath(folder, language))) {
            installCatalogue(std::move(*catalogue));
            return language;
        }
    }
    return "";
}

}  // namespace kelvaro
