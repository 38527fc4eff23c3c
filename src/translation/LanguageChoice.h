#pragma once
// Which catalogue the user's locale asks for. The program is written in Simplified Chinese:
// Chinese and the C locale show it as written; a language with a shipped catalogue shows
// that; any other language shows English.
#include <string>
#include <vector>

namespace kelvaro {

inline constexpr const char* kFallbackLanguage = "en";

// The locale settings in the order they count, as POSIX gives them: LANGUAGE (a colon
// list, heeded only when the locale is not C), LC_ALL, LC_MESSAGES, LANG. Empty ones skipped.
std::vector<std::string> PreferredLanguages(const std::string& language, const std::string& lcAll,
                                            const std::string& lcMessages, const std::string& lang);

// The catalogue to load ("en", "de_CH", ...), or empty for the texts as written.
std::string ChooseCatalogue(const std::vector<std::string>& preferred,
                            const std::vector<std::string>& shipped);

// Where a catalogue lies below a folder: "<folder>/<language>/LC_MESSAGES/kelvaro.mo".
std::string CataloguePath(const std::string& localeFolder, const std::string& language);

}  // namespace kelvaro
