/*
 * Parses INI text into lines that each keep their exact content and line break, so text() gives
 * back the input unchanged apart from edits and over-long lines cut at parse time. Each line is a
 * section header, a key or neither (comments, blanks, other text), and only headers and keys are
 * looked up, ignoring case, with the first match winning. set() edits a key line or inserts new
 * lines in place, using the text's first line break. Each cut line is remembered as "[section]
 * key" for cutLines().
 */
#include "core/config/IniDocument.h"

#include <algorithm>

#include "core/shared/AsciiText.h"

namespace kelvaro {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool hasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != text.npos;
}

// The line break at `at` (LF, CR LF or a lone CR); empty at the end of the text.
std::string_view lineBreakAt(std::string_view text, std::size_t at) {
    if (at >= text.size()) return {};
    // CR LF counts as one break of two bytes; any other CR is a lone break.
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') return text.substr(at, 2);
    return text.substr(at, 1);
}

// At most `limit` bytes, never ending inside a UTF-8 character.
std::string_view cutAt(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

}  // namespace

IniDocument::IniDocument(std::string_view text, std::string_view newLineBreak)
    : lineBreak_(newLineBreak) {
    // The mark is kept apart and written back by text(), so it never becomes part of the first
    // line's name.
    if (text.starts_with(kByteOrderMark)) {
        byteOrderMark_ = kByteOrderMark;
        text.remove_prefix(kByteOrderMark.size());
    }
    bool lineBreakKnown = false;
    while (!text.empty()) {
        // end is the first CR or LF, or the text's size for a last line without a break.
        const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
        const std::string_view terminator = lineBreakAt(text, end);
        // The first break found is used for every inserted line; a text without any keeps
        // newLineBreak.
        if (!terminator.empty() && !lineBreakKnown) lineBreak_ = terminator;
        lineBreakKnown = lineBreakKnown || !terminator.empty();
        lines_.push_back(parseBoundedLine(text.substr(0, end), std::string(terminator)));
        // Removing the break's whole length means a CR LF never yields an extra empty line.
        text.remove_prefix(end + terminator.size());
    }
}

// Only the bytes kept are copied: a line of megabytes costs one pass over it.
IniDocument::Line IniDocument::parseBoundedLine(std::string_view content, std::string terminator) {
    // '=' is only looked for in the first kLongestValue bytes; a longer name cuts the whole line
    // at kLongestValue, otherwise the value may take kLongestValue bytes after '='.
    const std::size_t equals = content.substr(0, kLongestValue).find('=');
    const std::size_t limit = equals == content.npos ? kLongestValue : equals + 1 + kLongestValue;
    if (content.size() <= limit) return parseLine(std::string(content), std::move(terminator));
    Line line = parseLine(std::string(cutAt(content, limit)), std::move(terminator));
    // The cut line is not in lines_ yet, so the last header seen is its section; before any header
    // the record reads "[]".
    const auto section = std::find_if(lines_.rbegin(), lines_.rend(),
                                      [](const Line& each) { return each.kind == Kind::Section; });
    cutLines_.push_back("[" + (section == lines_.rend() ? std::string() : section->name) + "]" +
                        (line.kind == Kind::Key ? " " + line.name : ""));
    return line;
}

IniDocument::Line IniDocument::parseLine(std::string content, std::string terminator) {
    Line line;
    line.content = std::move(content);
    line.terminator = std::move(terminator);
    const std::string_view body = trimBlanks(line.content);
    if (body.starts_with('[')) {
        line.kind = Kind::Section;
        // Without ']' the length wraps to a huge count and the name takes the rest of the line;
        // "[]" gives an empty name.
        line.name = trimBlanks(body.substr(1, body.find(']') - 1));
    } else if (!body.starts_with(';') && !body.starts_with('#') && body.find('=') != body.npos) {
        line.kind = Kind::Key;
        line.name = trimBlanks(body.substr(0, body.find('=')));
    }
    return line;
}

std::optional<std::size_t> IniDocument::findSection(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        // With a section repeated, only the first one is ever read or written.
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
    // Everything after the first '=' is the value, trimmed: "a = b=c" gives "b=c".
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
        // A blank line separates the new section from existing lines; an empty document starts
        // with the header.
        if (!lines_.empty()) insertLine(lines_.size(), "");
        insertLine(lines_.size(), "[" + std::string(section) + "]");
        insertLine(lines_.size(), std::string(key) + "=" + std::string(value));
        return;
    }
    if (const auto keyLine = findKey(*sectionLine, key)) {
        Line& line = lines_[*keyLine];
        // The key keeps its stored spelling and case; its indentation and blanks around '=' are
        // not kept.
        line.content = line.name + "=" + std::string(value);
        return;
    }
    // A new key goes right after the section's last key, or right after the header, so blank lines
    // and comments ending the section stay after it.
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
    // A name with blanks at its ends would be read back trimmed, and '[', ']', '=', ';' or '#'
    // would change how the line parses, so such names could not be found again.
    return !trimBlanks(name).empty() && trimBlanks(name) == name && !hasLineBreak(name) &&
           name.find_first_of("[]=;#") == name.npos;
}

bool IniDocument::isStorableValue(std::string_view value) {
    // Only a break matters: '=' inside a value survives, since reading starts after the line's
    // first '=' and names never hold one.
    return !hasLineBreak(value);
}

}  // namespace kelvaro
