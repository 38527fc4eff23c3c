/*
 * Implements PlacementStore over one INI file: each call loads the whole file, changes the
 * IniDocument and saves it back atomically. Key paths become section names and value names entry
 * names, both %XX-escaped. Values carry an "int:" or "text:" tag so their type survives. openKey
 * returns the parsed values and adds a missing section; writeValues sets values without removing
 * others. A file that exists but cannot be read makes both fail instead of being overwritten.
 */
#include "core/settings/IniPlacementStore.h"

#include <charconv>
#include <cstdio>
#include <filesystem>

#include "core/config/IniDocument.h"

namespace kelvaro {

namespace {

constexpr std::string_view kIntegerTag = "int:";
constexpr std::string_view kTextTag = "text:";

bool needsEscape(const std::string& text, std::size_t at) {
    const auto c = static_cast<unsigned char>(text[at]);
    // The INI layer trims blanks around names and values.
    const bool edge = at == 0 || at + 1 == text.size();
    return c < 0x20 || c == 0x7f || c == '%' || c == '=' || c == '[' || c == ']' || c == ';' ||
           c == '#' || (edge && c == ' ');
}

std::string escapeText(const std::string& text) {
    std::string escaped;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!needsEscape(text, i)) {
            escaped += text[i];
            continue;
        }
        char code[4];
        // This gives "%" and two upper-case hex digits, so "=" becomes "%3D"; the buffer holds
        // these three characters and the terminator.
        std::snprintf(code, sizeof code, "%%%02X", static_cast<unsigned char>(text[i]));
        escaped += code;
    }
    return escaped;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string unescapeText(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A "%" counts as an escape only when two hex digits follow; otherwise it is copied as is,
        // so "100%" reads back unchanged.
        const bool coded = text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
                           hexDigit(text[i + 2]) >= 0;
        if (!coded) {
            plain += text[i];
            continue;
        }
        // Upper- and lower-case digits both decode: "%3d" gives "=".
        plain += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
        i += 2;
    }
    return plain;
}

std::optional<StoredValue> parseValue(std::string_view text) {
    if (text.starts_with(kTextTag)) return unescapeText(text.substr(kTextTag.size()));
    // An untagged value gives nullopt, as does an int part with trailing characters or one that
    // overflows 32 bits; openKey skips these.
    if (!text.starts_with(kIntegerTag)) return std::nullopt;
    const auto digits = text.substr(kIntegerTag.size());
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return number;
}

std::string formatValue(const StoredValue& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        return std::string(kIntegerTag) + std::to_string(*number);
    }
    return std::string(kTextTag) + escapeText(std::get<std::string>(value));
}

}  // namespace

std::string IniPlacementStore::defaultPath(const std::string& configHome) {
    return configHome + "/kelvaro/placement.ini";
}

std::optional<IniDocument> IniPlacementStore::load() const {
    const auto content = files_.readFile(path_);
    if (!content) {
        // No content from an existing file means unreadable, so nullopt; a missing file starts an
        // empty document.
        if (files_.fileExists(path_)) return std::nullopt;
        return IniDocument();
    }
    return IniDocument(*content);
}

bool IniPlacementStore::save(const IniDocument& document) {
    const std::string folder = std::filesystem::path(path_).parent_path().string();
    // A failure creating the parent folder, or a FileWriteError while writing, returns false.
    if (!folder.empty() && !files_.createDirectories(folder)) return false;
    try {
        files_.writeFileAtomic(path_, document.text());
        return true;
    } catch (const FileWriteError&) {
        return false;
    }
}

std::optional<StoredValues> IniPlacementStore::openKey(const std::string& keyPath) {
    auto document = load();
    if (!document) return std::nullopt;
    const std::string section = escapeText(keyPath);
    StoredValues values;
    for (const auto& [name, text] : document->entries(section)) {
        // Names are unescaped for the caller, and values that fail parseValue are left out.
        if (auto value = parseValue(text)) values.emplace(unescapeText(name), std::move(*value));
    }
    // The key is created when missing.
    if (document->addSection(section) && !save(*document)) return std::nullopt;
    return values;
}

bool IniPlacementStore::writeValues(const std::string& keyPath, const StoredValues& values) {
    auto document = load();
    if (!document) return false;
    const std::string section = escapeText(keyPath);
    // Entries already in the section but absent from values are kept.
    document->addSection(section);
    for (const auto& [name, value] : values) {
        document->set(section, escapeText(name), formatValue(value));
    }
    return save(*document);
}

}  // namespace kelvaro
