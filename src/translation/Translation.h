#pragma once
// Every text the program shows goes through tr(): the Chinese text as written in the source
// in, the same text in the user's language out. The catalogue is gettext's compiled form
// (a .mo file), installed once at start; without one every text stays as written.
#include <initializer_list>
#include <string>
#include <string_view>

#include "translation/MessageCatalogue.h"

namespace kelvaro {

// Marks a text for extraction where a table stores it; tr() translates it where it is shown.
constexpr const char* N_(const char* source) {
    return source;
}

// The same, for a text that another place translates otherwise: the context tells them apart
// (gettext's msgctxt), as an action's word in a menu and within a status line.
constexpr const char* NC_(const char* /*context*/, const char* source) {
    return source;
}

// The text in the installed catalogue's language, or `source` itself.
std::string tr(std::string_view source);
// The same for a text marked with a context.
std::string trc(std::string_view context, std::string_view source);

// tr(), then "%1" ... "%9" replaced by the arguments in order. Translations may reorder them.
std::string trf(std::string_view source, std::initializer_list<std::string_view> arguments);

// "%1" ... "%9" in `text` replaced by the arguments; any other "%" stays as it is.
std::string substitute(std::string_view text, std::initializer_list<std::string_view> arguments);

// For the whole process, before any window is made. An empty catalogue: the source texts.
void installCatalogue(MessageCatalogue catalogue);
const MessageCatalogue& installedCatalogue();

}  // namespace kelvaro
