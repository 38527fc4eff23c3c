#pragma once
// A compiled gettext catalogue (the .mo format msgfmt writes): source text to translation.
// Parsing never trusts the file: a short, truncated or inconsistent one reads as nothing.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kelvaro {

class MessageCatalogue {
public:
    MessageCatalogue() = default;
    // nullopt for anything that is not a well-formed .mo file.
    static std::optional<MessageCatalogue> parse(std::string_view bytes);

    // The translation of `source`, or nullptr when there is none (or it is empty).
    const std::string* find(std::string_view source) const;
    const std::unordered_map<std::string, std::string>& entries() const { return translations_; }
    std::size_t size() const { return translations_.size(); }
    bool empty() const { return translations_.empty(); }

private:
    std::unordered_map<std::string, std::string> translations_;
};

}  // namespace kelvaro
