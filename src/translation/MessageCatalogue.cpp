/*
 * Reads a .mo file into a map from source text to translation: the header gives the entry count
 * and the offsets of two tables of (length, offset) pairs, read in the byte order the magic number
 * shows.
 */
#include "translation/MessageCatalogue.h"

#include <cstdint>

namespace kelvaro {

namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kSwappedMagic = 0xde120495;

class MoReader {
public:
    MoReader(std::string_view bytes, bool swapped) : bytes_(bytes), swapped_(swapped) {}

    std::optional<std::uint32_t> word(std::size_t offset) const {
        // Written as a subtraction so that a huge offset cannot overflow into a passing check.
        if (offset > bytes_.size() || bytes_.size() - offset < 4) return std::nullopt;
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const auto byte = static_cast<unsigned char>(bytes_[offset + i]);
            // Little-endian unless swapped, then big-endian.
            value |= std::uint32_t{byte} << (swapped_ ? 8 * (3 - i) : 8 * i);
        }
        return value;
    }

    // The string a table entry at `entry` points at: its length, then its offset.
    std::optional<std::string_view> string(std::size_t entry) const {
        const auto length = word(entry);
        const auto offset = word(entry + 4);
        if (!length || !offset || *offset > bytes_.size() || bytes_.size() - *offset < *length)
            return std::nullopt;
        return bytes_.substr(*offset, *length);
    }

private:
    std::string_view bytes_;
    bool swapped_;
};

}  // namespace

std::optional<MessageCatalogue> MessageCatalogue::parse(std::string_view bytes) {
    // Read little-endian first: a file of the other byte order shows the magic reversed.
    const std::optional<std::uint32_t> magic = MoReader(bytes, false).word(0);
    if (!magic || (*magic != kMagic && *magic != kSwappedMagic)) return std::nullopt;
    const MoReader reader(bytes, *magic == kSwappedMagic);
    const auto count = reader.word(8);
    const auto sources = reader.word(12);
    const auto translations = reader.word(16);
    // An entry takes 8 bytes, so a larger count cannot fit in the file and is rejected before the
    // loop starts.
    if (!count || !sources || !translations || *count > bytes.size() / 8) return std::nullopt;
    MessageCatalogue catalogue;
    for (std::uint32_t i = 0; i < *count; ++i) {
        // size_t arithmetic keeps a table offset near 2^32 from wrapping back into the file.
        const auto source = reader.string(*sources + std::size_t{8} * i);
        const auto translation = reader.string(*translations + std::size_t{8} * i);
        // One unreadable entry rejects the whole file.
        if (!source || !translation) return std::nullopt;
        // The header (empty source) and plural forms are not used. A text with a context is
        // stored as msgfmt writes it: the context, "\x04", the text.
        if (source->empty() || source->find('\0') != std::string_view::npos || translation->empty())
            continue;
        // emplace keeps the first of two entries with the same source.
        catalogue.translations_.emplace(*source, *translation);
    }
    return catalogue;
}

const std::string* MessageCatalogue::find(std::string_view source) const {
    const auto found = translations_.find(std::string(source));
    return found == translations_.end() ? nullptr : &found->second;
}

}  // namespace kelvaro
