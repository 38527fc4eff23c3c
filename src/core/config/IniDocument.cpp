#include "core/config/IniDocument.h"

#include "core/shared/AsciiText.h"

namespace kelvaro {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool hasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != text.npos;
}

}  // namespace

IniDocument::IniDocument(std::string_view text, std::string_view newLineBreak)
    : lineBreak_(newLineBreak) {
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
    const std::string_view body = trimBlanks(line.content);
    if (body.starts_with('[')) {
        line.kind = Kind::Section;
        line.name = trimBlanks(body.substr(1, body.find(']') - 1));
    } else if (!body.starts_with(';') && !body.starts_with('#') && body.find('=') != body.npos) {
        line.kind = Kind::Key;
        line.name = trimBlanks(body.substr(0, body.find('=')));
    }
    return line;
}

std::optional<std::size_t> IniDocument::findSection(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind == Kind::Section && sameIgnoringCase(lines_[i].name, section)) return i;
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
        if (lines_[i].kind == Kind::Key && sameIgnoringCase(lines_[i].name, key)) return i;
    }
    return std::nullopt;
}

std::string IniDocument::valueOf(const Line& line) {
    const std::string_view content = line.content;
    return std::string(trimBlanks(content.substr(content.find('=') + 1)));
}

std::optional<std::string> IniDocument::value(std::string_view section,
                                              std::string_view key) const {
    const auto sectionLine = findSection(section);
    if (!sectionLine) return std::nullopt;
    const auto keyLine = findKey(*sectionLine, key);
    if (!keyLine) return std::nullopt;
    return valueOf(lines_[*keyLine]);
}

std::vector<std::pair<std::string, std::string>> IniDocument::entries(
    std::string_view section) const {
    std::vector<std::pair<std::string, std::string>> found;
    const auto sectionLine = findSection(section);
    if (!sectionLine) return found;
    const std::size_t end = sectionEnd(*sectionLine);
    for (std::size_t i = *sectionLine + 1; i < end; ++i) {
        if (lines_[i].kind == Kind::Key) found.emplace_back(lines_[i].name, valueOf(lines_[i]));
    }
    return found;
}

bool IniDocument::addSection(std::string_view section) {
    if (findSection(section)) return false;
    insertLine(lines_.size(), "[" + std::string(section) + "]");
    return true;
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
    return !trimBlanks(name).empty() && trimBlanks(name) == name && !hasLineBreak(name) &&
           name.find_first_of("[]=;#") == name.npos;
}

bool IniDocument::isStorableValue(std::string_view value) {
    return !hasLineBreak(value);
}

}  // namespace kelvaro
