/*
 * Converts settings text from the legacy code page to UTF-8 on every read. Text that looks like
 * UTF-16 is passed back unchanged. Any other text is decoded as a whole when it is not valid
 * UTF-8, and then each line is checked on its own. Scrambled values need that second step: their
 * hex digits are plain ASCII, so they pass the whole-text check even when the bytes inside them
 * are still legacy. LegacyEncodedFileSystem applies this only to readFile and hands every other
 * call to the file system it wraps.
 */
#include "core/config/LegacyEncoding.h"

#include <algorithm>
#include <cctype>

#include "core/config/Scramble.h"
#include "core/shared/AsciiText.h"
#include "core/shared/TextWidth.h"

namespace kelvaro {

namespace {

// The keys whose values are stored scrambled: SoundPath, MSGText and FilePath<n>.
bool isScrambledKey(std::string_view name) {
    if (sameIgnoringCase(name, "SoundPath") || sameIgnoringCase(name, "MSGText")) return true;
    constexpr std::string_view kFilePath = "FilePath";
    // The name must be longer than the prefix, so a bare FilePath with no number is not a
    // scrambled key; substr(0, 8) takes exactly the eight letters of the prefix.
    if (name.size() <= kFilePath.size() || !sameIgnoringCase(name.substr(0, 8), kFilePath)) {
        return false;
    }
    // Every byte after the prefix must be a digit: FilePath12 counts, FilePath1a does not. The
    // unsigned char cast keeps std::isdigit defined for bytes above 127.
    for (const char c : name.substr(kFilePath.size())) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// The line with a scrambled legacy value scrambled again from UTF-8; others unchanged.
std::string upgradeLine(std::string_view line, const LegacyDecoder& decode) {
    // A line with no '=' passes unchanged; the first '=' splits the key from the value, so an '='
    // inside the value stays part of it.
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) return std::string(line);
    if (!isScrambledKey(trimBlanks(line.substr(0, equals)))) return std::string(line);
    const std::string_view after = line.substr(equals + 1);
    const std::string_view value = trimBlanks(after);
    // Unscrambling stops at the first pair that is not a hex number, so a damaged value gives a
    // shorter plain text rather than an error.
    const std::string plain = UnscrambleText(value);
    // Plain text that is already valid UTF-8 has nothing to decode, so the line comes back byte
    // for byte.
    if (isValidUtf8(plain)) return std::string(line);
    // Blanks around the value, a CR before the line break among them, stay as they were.
    const std::size_t valueAt = equals + 1 + static_cast<std::size_t>(value.data() - after.data());
    return std::string(line.substr(0, valueAt)) + ScrambleText(decode(plain)) +
           std::string(line.substr(valueAt + value.size()));
}

}  // namespace

bool looksLikeUtf16(std::string_view text) {
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) return true;
    // At most the first 64 bytes are probed, rounded down to an even count so every pair has both
    // bytes; a 7-byte text probes 6.
    const std::size_t probe = std::min<std::size_t>(text.size(), 64) & ~std::size_t{1};
    // Texts with fewer than two full pairs are never taken for UTF-16.
    if (probe < 4) return false;
    // ASCII in UTF-16 has zeros in every even byte (big-endian) or every odd byte (little-endian);
    // a single nonzero byte rules that side out.
    bool evenZero = true, oddZero = true;
    for (std::size_t i = 0; i < probe; i += 2) {
        evenZero = evenZero && text[i] == '\0';
        oddZero = oddZero && text[i + 1] == '\0';
    }
    return evenZero || oddZero;
}

std::string upgradeLegacyEncoding(std::string_view text, const LegacyDecoder& decode) {
    if (looksLikeUtf16(text)) return std::string(text);
    // Only text that is not valid UTF-8 is decoded as a whole; valid text still goes through the
    // per-line pass, where a scrambled value can hide legacy bytes.
    const std::string whole = isValidUtf8(text) ? std::string(text) : decode(text);
    std::string upgraded;
    upgraded.reserve(whole.size());
    // Lines are split at LF only. A CR before it stays inside the line and survives upgradeLine,
    // so CR LF endings are kept. An LF is written back only where one was found, so a text with no
    // final break gains none.
    for (std::size_t at = 0; at < whole.size();) {
        const auto end = whole.find('\n', at);
        const std::size_t lineEnd = end == std::string::npos ? whole.size() : end;
        upgraded += upgradeLine(std::string_view(whole).substr(at, lineEnd - at), decode);
        if (end == std::string::npos) break;
        upgraded += '\n';
        at = end + 1;
    }
    return upgraded;
}

std::optional<std::string> LegacyEncodedFileSystem::readFile(const std::string& path) const {
    auto content = files_.readFile(path);
    // Only content that was actually read is converted; a missing file stays nullopt.
    if (content) *content = upgradeLegacyEncoding(*content, decode_);
    return content;
}

}  // namespace kelvaro
