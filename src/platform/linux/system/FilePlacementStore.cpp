/*
 * Each call reads the whole file into a sorted map of sections, changes that map and saves every
 * section back with one atomic write. Values carry an int: or text: tag, and every name, section
 * path and text passes through the %XX escaping.
 */
#include "platform/linux/system/FilePlacementStore.h"

#include <charconv>
#include <cstdio>
#include <sstream>

namespace kelvaro {

namespace {

constexpr std::string_view kIntegerTag = "int:";
constexpr std::string_view kTextTag = "text:";

bool needsEscape(unsigned char c) {
    // Escapes the format's delimiters as well as control bytes and DEL, so a name holding "=" or a
    // path holding "]" reads back whole.
    return c < 0x20 || c == 0x7f || c == '%' || c == '=' || c == '[' || c == ']';
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<StoredValue> parseValue(std::string_view text) {
    if (text.starts_with(kTextTag)) {
        return unescapeStoreText(std::string(text.substr(kTextTag.size())));
    }
    if (!text.starts_with(kIntegerTag)) return std::nullopt;
    const auto digits = text.substr(kIntegerTag.size());
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The rest must be one whole int32: "int:12x", "int:" and "int:3000000000" all give nullopt,
    // and load then drops the line.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return number;
}

std::string formatValue(const StoredValue& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        return std::string(kIntegerTag) + std::to_string(*number);
    }
    return std::string(kTextTag) + escapeStoreText(std::get<std::string>(value));
}

}  // namespace

std::string escapeStoreText(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        if (!needsEscape(static_cast<unsigned char>(c))) {
            escaped += c;
            continue;
        }
        char code[4];
        // Two upper-case hex digits, so "=" becomes "%3D"; the buffer holds those three characters
        // and the terminator.
        std::snprintf(code, sizeof code, "%%%02X", static_cast<unsigned char>(c));
        escaped += code;
    }
    return escaped;
}

std::string unescapeStoreText(const std::string& text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A "%" not followed by two hex digits stays literal, and lower-case hex digits are
        // accepted too.
        const bool coded = text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
                           hexDigit(text[i + 2]) >= 0;
        if (!coded) {
            plain += text[i];
            continue;
        }
        plain += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
        i += 2;
    }
    return plain;
}

std::string FilePlacementStore::defaultPath(const std::string& configHome) {
    return configHome + "/kelvaro/placement.ini";
}

std::optional<FilePlacementStore::Document> FilePlacementStore::load() const {
    Document document;
    const auto content = files_.readFile(path_);
    if (!content) {
        // A file that exists but cannot be read fails the load, so no caller overwrites it; a
        // missing file is an empty store.
        if (files_.fileExists(path_)) return std::nullopt;
        return document;
    }
    std::istringstream lines(*content);
    std::string line;
    StoredValues* key = nullptr;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Section names are unescaped, and a repeated header keeps adding to the same section.
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            key = &document[unescapeStoreText(line.substr(1, line.size() - 2))];
            continue;
        }
        const auto equals = line.find('=');
        // Lines before any section or without "=" are skipped; the first "=" splits, as escaped
        // names hold none.
        if (!key || equals == std::string::npos) continue;
        // A value with an unknown tag is skipped; a name given twice keeps its last value.
        if (auto value = parseValue(std::string_view(line).substr(equals + 1))) {
            (*key)[unescapeStoreText(line.substr(0, equals))] = std::move(*value);
        }
    }
    return document;
}

bool FilePlacementStore::save(const Document& document) {
    std::string content;
    for (const auto& [keyPath, values] : document) {
        content += "[" + escapeStoreText(keyPath) + "]\n";
        for (const auto& [name, value] : values) {
            content += escapeStoreText(name) + "=" + formatValue(value) + "\n";
        }
    }
    const auto slash = path_.rfind('/');
    // Creates the parent folder first, except for a path with no slash or only a leading one.
    if (slash != std::string::npos && slash > 0 &&
        !files_.createDirectories(path_.substr(0, slash)))
        return false;
    try {
        files_.writeFileAtomic(path_, content);
        return true;
    } catch (const FileWriteError&) {
        return false;
    }
}

std::optional<StoredValues> FilePlacementStore::openKey(const std::string& keyPath) {
    auto document = load();
    if (!document) return std::nullopt;
    // An existing section returns its values without writing; a new one is saved as an empty
    // section, and openKey fails if that save fails.
    if (const auto it = document->find(keyPath); it != document->end()) return it->second;
    (*document)[keyPath];
    if (!save(*document)) return std::nullopt;
    return StoredValues{};
}

bool FilePlacementStore::writeValues(const std::string& keyPath, const StoredValues& values) {
    auto document = load();
    if (!document) return false;
    auto& key = (*document)[keyPath];
    // Merges: names not in values keep what was stored.
    for (const auto& [name, value] : values) key[name] = value;
    return save(*document);
}

}  // namespace kelvaro
