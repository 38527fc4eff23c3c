#pragma once
// Settings files written by the older Windows program are in the system's ANSI code page
// (GBK on Chinese Windows). Such a file is read as that code page and, as every write
// writes the whole text, goes back to disk as UTF-8 at the next write.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"

namespace kelvaro {

// Turns text of the legacy code page into UTF-8.
using LegacyDecoder = std::function<std::string(std::string_view legacy)>;

// Saved as "Unicode" by an editor: a UTF-16 byte order mark, or ASCII text in UTF-16 (every
// other byte of the beginning zero). No code page decodes that into the file it was.
bool looksLikeUtf16(std::string_view text);

// The text in UTF-8: a text that is not valid UTF-8 is decoded as a whole; a scrambled
// value whose plain text is not valid UTF-8 is decoded and scrambled again. UTF-16 is left
// as it is, for the reader to refuse.
std::string upgradeLegacyEncoding(std::string_view text, const LegacyDecoder& decode);

// Reads every file through upgradeLegacyEncoding; everything else goes to `files`.
class LegacyEncodedFileSystem : public FileSystem {
public:
    LegacyEncodedFileSystem(std::unique_ptr<FileSystem> files, LegacyDecoder decode)
        : owned_(std::move(files)), files_(*owned_), decode_(std::move(decode)) {}

    std::optional<std::string> readFile(const std::string& path) const override;
    void writeFileAtomic(const std::string& path, const std::string& content) override {
        files_.writeFileAtomic(path, content);
    }
    bool fileExists(const std::string& path) const override { return files_.fileExists(path); }
    std::optional<FileStamp> stamp(const std::string& path) const override {
        return files_.stamp(path);
    }
    bool isStampSettled(const FileStamp& stamp) const override {
        return files_.isStampSettled(stamp);
    }
    bool isWritableDirectory(const std::string& path) const override {
        return files_.isWritableDirectory(path);
    }
    bool createDirectories(const std::string& path) override {
        return files_.createDirectories(path);
    }
    std::string_view lineBreak() const override { return files_.lineBreak(); }
    void removeLeftoverTemporaries(const std::string& path) override {
        files_.removeLeftoverTemporaries(path);
    }

private:
    std::unique_ptr<FileSystem> owned_;
    FileSystem& files_;
    LegacyDecoder decode_;
};

}  // namespace kelvaro
