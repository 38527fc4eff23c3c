/*
 * Holds the one process-wide catalogue and looks texts up in it, falling back to the source;
 * substitute fills numbered placeholders afterwards.
 */
#include "translation/Translation.h"

namespace kelvaro {

namespace {

MessageCatalogue& catalogue() {
    // A function-local static, built on first use, so lookups before installCatalogue find an
    // empty catalogue.
    static MessageCatalogue installed;
    return installed;
}

// The catalogue's text under `key`, or the source as written.
std::string translated(std::string_view key, std::string_view source) {
    const std::string* translation = catalogue().find(key);
    return translation ? *translation : std::string(source);
}

}  // namespace

void installCatalogue(MessageCatalogue installed) {
    catalogue() = std::move(installed);
}

const MessageCatalogue& installedCatalogue() {
    return catalogue();
}

std::string tr(std::string_view source) {
    return translated(source, source);
}

// msgfmt keys a text with a context as the context, "\x04", the text.
std::string trc(std::string_view context, std::string_view source) {
    // trc("menu", "打开") looks up "menu\x04打开" but falls back to "打开" alone.
    return translated(std::string(context) + '\x04' + std::string(source), source);
}

std::string substitute(std::string_view text, std::initializer_list<std::string_view> arguments) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        // Only a digit 1 to 9 after "%" gives a usable index; "%0", "%%" and a final "%" stay as
        // written, and "%10" becomes the first argument followed by "0".
        const int index = next - '1';
        if (text[i] == '%' && index >= 0 && index < 9 &&
            static_cast<std::size_t>(index) < arguments.size()) {
            result += *(arguments.begin() + index);
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

std::string trf(std::string_view source, std::initializer_list<std::string_view> arguments) {
    return substitute(tr(source), arguments);
}

}  // namespace kelvaro
