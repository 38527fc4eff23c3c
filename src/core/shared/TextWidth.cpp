/*
 * Walks UTF-8 text one character at a time: characterLength decides how many bytes form the next
 * character and characterWidth gives its display width. Measuring, cutting, splitting and
 * validating all share this one step, so they agree on where each character begins.
 */
#include "core/shared/TextWidth.h"

#include <cstddef>

namespace kelvaro {

namespace {

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Bytes of the character at the text's start: a whole valid UTF-8 sequence, else 1.
std::size_t characterLength(std::string_view text) {
    // Every caller passes a non-empty text, since text[0] is read unchecked.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 1;
    // Example: lead 0xE0 narrows the second byte to 0xA0..0xBF, which rejects the overlong
    // three-byte forms.
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    // Leads 0xC0 and 0xC1, leads above 0xF4, and stray continuation bytes fall through with length
    // 1.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
    }
    // A sequence cut off by the end of the text counts as one invalid byte, and each following
    // byte is read as a character of its own.
    if (length == 1 || text.size() < length) return 1;
    const auto second = static_cast<unsigned char>(text[1]);
    if (second < low || second > high) return 1;
    // Bytes after the second only need to be continuation bytes, because the second byte's range
    // already carries the overlong, surrogate and range checks.
    for (std::size_t i = 2; i < length; ++i) {
        if (!isContinuation(static_cast<unsigned char>(text[i]))) return 1;
    }
    return length;
}

int characterWidth(std::string_view text) {
    // Only the first byte decides the width, so an invalid byte of 0x80 or more counts 2 and a
    // control character counts 1.
    return static_cast<unsigned char>(text[0]) < 0x80 ? 1 : 2;
}

}  // namespace

int displayWidth(std::string_view utf8) {
    int width = 0;
    for (std::size_t at = 0; at < utf8.size(); at += characterLength(utf8.substr(at))) {
        width += characterWidth(utf8.substr(at));
    }
    return width;
}

std::string cutToDisplayWidth(std::string_view utf8, int width) {
    std::size_t at = 0;
    for (int used = 0; at < utf8.size();) {
        const std::string_view rest = utf8.substr(at);
        used += characterWidth(rest);
        // A character that would overrun the width is left out whole, so a width of 0 or below
        // gives an empty text.
        if (used > width) break;
        at += characterLength(rest);
    }
    return std::string(utf8.substr(0, at));
}

std::vector<std::string_view> splitCharacters(std::string_view utf8) {
    std::vector<std::string_view> characters;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t length = characterLength(utf8.substr(at));
        characters.push_back(utf8.substr(at, length));
        at += length;
    }
    return characters;
}

bool isValidUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = characterLength(text.substr(at));
        // Length 1 on a byte of 0x80 or more means characterLength rejected it; an ASCII byte
        // always has length 1 and passes.
        if (length == 1 && static_cast<unsigned char>(text[at]) >= 0x80) return false;
        at += length;
    }
    return true;
}

}  // namespace kelvaro
