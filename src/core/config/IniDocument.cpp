#include "core/config/IniDocument.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace kelvaro {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    }
    return true;
}

bool hasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != text.npos;
}

}  // namespace

IniDocument::IniDocument(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) {
        byteOrderMark_ = kByteOrderMark;
        text.remove_prefix(kByteOrderMark.size());
    }
    bool lineBreakKnown = false;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view content = text.substr(0, end);
        std::string terminator;
        if (end != text.npos) {
            const bool crlf = content.ends_with('\r');
            if (crlf) content.remove_suffix(1);
            terminator = crlf ? "\r\n" : "\n";
            if (!lineBreakKnown) lineBreak_ = terminator;
            lineBreakKnown = true;
            text.remove_prefix(end + 1);
        } else {
            text = {};
        }
        lines_.push_back(parseLine(std::string(content), std::move(terminator)));
    }
}

IniDocument::Line IniDocument::parseLine(std::string content, std::string terminator) {
    Line line;
    line.content = std::move(content);
    line.terminator = std::move(terminator);
    const std::string_view body = trim(line.content);
    if (body.starts_with('[')) {
        line.kind = Kind::Section;
        line.name = trim(body.substr(1, body.find(']') - 1));
    } else if (!body.starts_with(';') && !body.starts_with('#') && body.find('=') != body.npos) {
        line.kind = Kind::Key;
        line.name = trim(body.substr(0, body.find('=')));
    }
    return line;
}

std::optional<std::size_t> IniDocument::findSection(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind == Kind::Section && sameName(lines_[i].name, section)) return i;
    }
    return std::nullopt;
}

std::size_t IniDocument::sectionEnd(std::size_t sectionLine) const {
    std::size_t i = sectionLine + 1;
    while (i < lines_.size() && lines_[i].kind != Kind::Section) ++i;
    return i;
}

std::optional<std::size_t> IniDocument::findKey(std::size_t sectionLine,
                                                std::string_view key) const {
    const std::size_t end = sectionEnd(sectionLine);
    for (std::size_t i = sectionLine + 1; i < end; ++i) {
        if (lines_[i].kind == Kind::Key && sameName(lines_[i].name, key)) return i;
    }
    return std::nullopt;
}

std::optional<std::string> IniDocument::value(std::string_view section,
                                              std::string_view key) const {
    const auto sectionLine = findSection(section);
    if (!sectionLine) return std::nullopt;
    const auto keyLine = findKey(*sectionLine, key);
    if (!keyLine) return std::nullopt;
    const std::string& content = lines_[*keyLine].content;
    return std::string(trim(std::string_view(content).substr(content.find('=') + 1)));
}

void IniDocument::insertLine(std::size_t at, std::string content) {
    // The line before the new one may be a last line without a line break.
    if (at > 0 && lines_[at - 1].terminator.empty()) lines_[at - 1].terminator = lineBreak_;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                  parseLine(std::move(content), lineBreak_));
}

void IniDocument::set(std::string_view section, std::string_view key, std::string_view value) {
    const auto sectionLine = findSection(section);
    if (!sectionLine) {
        if (!lines_.empty()) insertLine(lines_.size(), "");
        insertLine(lines_.size(), "[" + std::string(section) + "]");
        insertLine(lines_.size(), std::string(key) + "=" + std::string(value));
        return;
    }
    if (const auto keyLine = findKey(*sectionLine, key)) {
        Line& line = lines_[*keyLine];
        line.content = line.name + "=" + std::string(value);
        return;
    }
    std::size_t after = *sectionLine;
    for (std::size_t i = after + 1; i < sectionEnd(*sectionLine); ++i) {
        if (lines_[i].kind == Kind::Key) after = i;
    }
    insertLine(after + 1, std::string(key) + "=" + std::string(value));
}

std::string IniDocument::text() const {
    std::string out = byteOrderMark_;
    for (const Line& line : lines_) out += line.content + line.terminator;
    return out;
}

bool IniDocument::isStorableName(std::string_view name) {
    return !trim(name).empty() && trim(name) == name && !hasLineBreak(name) &&
           name.find_first_of("[]=;#") == name.npos;
}

bool IniDocument::isStorableValue(std::string_view value) {
    return !hasLineBreak(value);
}

}  // namespace kelvaro
