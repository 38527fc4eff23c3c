#pragma once
// The settings file on a Windows disk. A write goes to a temporary file in the same folder,
// written through to the disk, then renamed over the old file by MoveFileExW with
// write-through: a crash or a power cut leaves the old or the new file, never a torn one.
// (ReplaceFileW was dropped: when it fails it may leave a file of its own behind.)
// A file marked read-only is not written. Paths are UTF-8.
#include "platform/FileSystem.h"

namespace kelvaro {

class WindowsFileSystem : public FileSystem {
public:
    std::optional<std::string> readFile(const std::string& path) const override;
    void writeFileAtomic(const std::string& path, const std::string& content) override;
    bool fileExists(const std::string& path) const override;
    std::optional<FileStamp> stamp(const std::string& path) const override;
    bool isStampSettled(const FileStamp& stamp) const override;
    bool isWritableDirectory(const std::string& path) const override;
    bool createDirectories(const std::string& path) override;
    std::string_view lineBreak() const override { return "\r\n"; }
    void removeLeftoverTemporaries(const std::string& path) override;
};

}  // namespace kelvaro
