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

// The value of "--language en" or "--language=en" among the arguments, else empty.
std::string LanguageOption(const std::vector<std::string>& arguments);

// Installs the catalogue `preferred` asks for, from the first folder holding it ("<folder>/en/
// LC_MESSAGES/kelvaro.mo"); the language installed, empty for the texts as written (also
// when its file cannot be read).
std::string InstallPreferredCatalogue(const std::vector<std::string>& preferred,
                                      const std::vector<std::string>& localeFolders);

}  // namespace kelvaro
