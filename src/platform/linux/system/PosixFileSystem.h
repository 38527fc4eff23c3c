#pragma once
// The settings file on a real disk. A write goes to a temporary file in the same folder,
// is flushed and renamed over the old file, so a crash or a power cut leaves the old or
// the new file, never a torn one. A new file gets the permissions the umask allows.
#include "platform/FileSystem.h"

namespace kelvaro {

class PosixFileSystem : public FileSystem {
public:
    std::optional<std::string> readFile(const std::string& path) const override;
    void writeFileAtomic(const std::string& path, const std::string& content) override;
    bool fileExists(const std::string& path) const override;
    std::optional<FileStamp> stamp(const std::string& path) const override;
    bool isStampSettled(const FileStamp& stamp) const override;
    bool isWritableDirectory(const std::string& path) const override;
    bool createDirectories(const std::string& path) override;
    std::string_view lineBreak() const override { return "\n"; }
    void removeLeftoverTemporaries(const std::string& path) override;
};

}  // namespace kelvaro
