#pragma once
// An INI text that can be queried and changed while every line it does not change stays
// byte for byte as it was: comments, unknown keys, order, line endings (LF, CR LF or a lone
// CR). A line longer than any the program writes is kept cut to kLongestValue bytes of
// value, so that a damaged file costs neither memory nor time at every read.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvaro {

class IniDocument {
public:
    // Well beyond the longest value the program writes (a scrambled path of 1023 bytes).
    static constexpr std::size_t kLongestValue = 4096;

    // A text with no line break yet takes `newLineBreak` for its lines; one that has one
    // keeps it.
    explicit IniDocument(std::string_view text = {}, std::string_view newLineBreak = "\n");

    // Section and key names match without regard to ASCII case; the first of duplicates wins.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    // Replaces the key's line, or adds the key after its section's last key, or appends the
    // section. Callers check names and values with isStorableName / isStorableValue.
    void set(std::string_view section, std::string_view key, std::string_view value);
    // Appends the section, with no blank line before it, unless it is there already;
    // whether it was appended.
    bool addSection(std::string_view section);
    // The keys of the section and their values, in file order; empty when it is missing.
    std::vector<std::pair<std::string, std::string>> entries(std::string_view section) const;
    std::string text() const;
    // The lines that were cut to the longest value, as "[section] key" (or "[section]" for a
    // line that is no key), in file order.
    const std::vector<std::string>& cutLines() const { return cutLines_; }

    static bool isStorableName(std::string_view name);
    static bool isStorableValue(std::string_view value);

private:
    enum class Kind { Other, Section, Key };
    struct Line {
        std::string content;     // without the line break
        std::string terminator;  // "\r\n", "\n" or "" for a last line without one
        Kind kind = Kind::Other;
        std::string name;  // section or key name, trimmed
    };

    static Line parseLine(std::string content, std::string terminator);
    Line parseBoundedLine(std::string_view content, std::string terminator);
    static std::string valueOf(const Line& line);
    std::optional<std::size_t> findSection(std::string_view section) const;
    std::optional<std::size_t> findKey(std::size_t sectionLine, std::string_view key) const;
    std::size_t sectionEnd(std::size_t sectionLine) const;
    void insertLine(std::size_t at, std::string content);

    std::string byteOrderMark_;
    std::string lineBreak_;
    std::vector<Line> lines_;
    std::vector<std::string> cutLines_;
};

}  // namespace kelvaro
